// The journal lines whose entry kind meets no comparison, as the runs name them: by their entry number, only
// among the lines the run reads (its entity, up to the period's last day whatever the time of day).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "monthly/TiposIlegiveis.h"
#include "platform/ui/UserInterface.h"

namespace {

// The journal as the suite keeps it in each form (entry kind SMALLINT and dates as DATE, or kind CHAR(2) and
// dates with a time of day).
TEST(TiposIlegiveis, EmptyOrNonNumericKindsOfTheRunsLinesAreNamedByEntryNumber) {
    const std::string fora = ": o registro ficou fora do cálculo.";
    auto texto = [&](const char* valor, const char* sequencia) {
        return std::string("CONDIA_TCE.IE (tipo de lançamento) com o valor \"") + valor +
               "\", que não é um número inteiro, no lançamento de CONTROLE " + sequencia + fora;
    };
    const std::string vazio = "CONDIA_TCE.IE (tipo de lançamento) vazio no lançamento de CONTROLE ";
    for (fixtures::Forma forma : {fixtures::Forma::Suite, fixtures::Forma::Alternativa}) {
        const bool comoTexto = forma == fixtures::Forma::Alternativa;
        SCOPED_TRACE(comoTexto ? "texto" : "número");
        fixtures::Installation inst(2011, forma);
        fb::Attachment att = inst.Connect();
        // 1-3 readable; 4 of entity 2; 5 of April; 6 "X1"; 7 NULL; 8 and 9 blank, 10 "X4" in the last second
        // of March (text only).
        std::string linhas = R"(
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, 1, '1', '2011-01-01', 1, 0, 1);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (2, 1, '1', '2011-03-31', 1, 0, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (3, 1, '1', '2011-03-15', 1, 0, 33);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (7, 1, '1', '2011-03-31', 1, 0, NULL);
        )";
        const std::string ilegiveis = R"(
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (4, 2, '1', '2011-03-15', 1, 0, 'X2');
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (5, 1, '1', '2011-04-01', 1, 0, 'X3');
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (6, 1, '1', '2011-02-10', 1, 0, 'X1');
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (8, 1, '1', '2011-03-01', 1, 0, '');
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (9, 1, '1', '2011-01-20', 1, 0, '  ');
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (10, 1, '1', '2011-03-31 23:59:59', 1, 0, 'X4');
        )";
        fixtures::RunScript(att, linhas + (comoTexto ? ilegiveis : ""));
        att.Close();
        ui::ScriptedUi tela;
        TDM dm(inst.ExeFolder(), tela);
        const fb::Date marco{2011, 3, 31}, dezembro{2011, 12, 31};
        const std::vector<std::string> achados = TIPOS_ILEGIVEIS(dm, "UG = :EMP", {{"EMP", int64_t(1)}}, marco);
        if (comoTexto)
            EXPECT_EQ(achados, (std::vector<std::string>{texto("X1", "6"), vazio + "7" + fora, vazio + "8" + fora,
                                                         vazio + "9" + fora, texto("X4", "10")}));
        else
            EXPECT_EQ(achados, std::vector<std::string>{vazio + "7" + fora});
        // Other entities and later months are other runs' lines.
        EXPECT_TRUE(TIPOS_ILEGIVEIS(dm, "UG = :EMP", {{"EMP", int64_t(3)}}, marco).empty());
        const int outra = comoTexto ? 2 : 1;  // "X2" of entity 2, or the NULL kind of 31 March
        EXPECT_EQ(TIPOS_ILEGIVEIS(dm, "UG = :EMP", {{"EMP", int64_t(outra)}}, dezembro).size(), 1u);
    }
}

}  // namespace
