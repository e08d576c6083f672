// The services of the monthly window that builders and generators call: the journal locks, the register
// checks and formatters, the settings and the entity and unit codes.
#include <gtest/gtest.h>

#include "monthly/cenario/CenarioMensal.h"
#include "platform/data/DataSet.h"

namespace {

// Checks, against a municipality built anew for each fixture, what the monthly services write to
// the database, return, log and show on screen. A test seeds rows through the extra SQL or
// Executa, calls the service on m, then reads the result back through Valores, the recorded log or
// the recorded messages. Members are initialised in declaration order, so mun must stay before log
// and m, which are both built from its dm. The generators are left empty because these tests call
// the services directly and start no generation.
struct Servicos {
    explicit Servicos(const std::string& extra = "") : mun(extra), log(*mun.dm), m(*mun.dm, log, {}) {}
    cenario::Municipio mun;
    LogGravado log;
    Mensais m;
    std::string Trava() { return mun.Valores("SELECT TRAVADIARIO FROM CADCLI"); }
};

// Choices for the own entity, isolated package, with just the second of the three documents
// checked. Only the month varies, so a difference between two cases comes from the month or the
// stored lock.
EscolhasMensais Mes(int mes) {
    EscolhasMensais e;
    e.empresa = "1";
    e.mes = mes;
    e.pacote = 0;
    e.documentos = {false, true, false};
    return e;
}

// --- journal locks
// -------------------------------------------------------------------------------------------

TEST(TravaDiario, AfterACleanRunTheLockMovesToTheEndOfTheMonth) {
    // Fixed start of the warning; each case appends its final date in quotes, so the text must
    // show the lock as stored after the call.
    const std::string kMsg = "Trava de segurança contra alterações no DIÁRIO-AUDESP foi alterada até ";
    struct Caso {
        const char* antes;  // SQL literal
        int mes;
        const char* depois;
        bool mensagem;
    } casos[] = {
        {"NULL", 3, "31/03/2011", false},
        {"'2011-05-31'", 3, "31/05/2011", false},  // a later lock stays
        {"'2011-01-31'", 3, "31/03/2011", true},
        {"'2011-03-31'", 3, "31/03/2011", true},
        {"NULL", 2, "28/02/2011", false},
        {"NULL", 13, "31/12/2011", false},
        {"'2011-11-30'", 13, "31/12/2011", true},
        {"'2011-05-31'", 14, "31/05/2011", false},  // the final closing leaves it
        {"NULL", 14, "<NULL>", false},
        {"'2010-12-31'", 1, "31/01/2011", true},  // last exercise's December lock: whole dates, not months
        {"'2012-01-31'", 12, "31/01/2012", false},
    };
    // The target is the last day of the chosen month, with 13 counting as December and 14 changing
    // nothing. A lock already past the target stays. The warning appears when an existing lock is
    // on or before the target, even if the date ends up equal: 31/03 with month 3 warns, while a
    // first lock set from NULL is silent. Comparing month numbers would fail for 2010-12-31 with
    // month 1, since 12 is greater than 1 although the date is earlier.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " mes " + std::to_string(c.mes));
        Servicos s;
        // The month must be prepared first, as TRAVA_DIARIO takes no argument and works from the
        // choices held by m.
        ASSERT_EQ(s.m.PREPARA(Mes(c.mes)).fim, FimMensal::Limpa);
        s.mun.Executa(std::string("UPDATE CADCLI SET TRAVADIARIO = ") + c.antes + ";");
        // Drops whatever was shown during preparation, so the count below covers TRAVA_DIARIO
        // alone.
        s.mun.tela.shown.clear();
        s.m.TRAVA_DIARIO();
        EXPECT_EQ(s.Trava(), c.depois);
        if (c.mensagem) {
            ASSERT_EQ(s.mun.tela.shown.size(), 1u);
            EXPECT_EQ(s.mun.tela.Last().text, kMsg + "\"" + c.depois + "\"!");
            EXPECT_EQ(s.mun.tela.Last().title, "SEGURANÇA AUDESP");
            EXPECT_EQ(s.mun.tela.Last().icon, ui::Icon::Warning);
        } else {
            EXPECT_TRUE(s.mun.tela.shown.empty());
        }
    }
}

// ALTERA_DIARIO runs the caller's change with the lock lifted and restores the lock on success and
// on failure. The lift must stay inside the transaction: committed early, it would leave the
// journal open to others and visto would read NULL.
TEST(TravaDiario, TheBracketLiftsTheLockOnlyForItsOwnChange) {
    Servicos s;
    data::Database& db = s.mun.dm->Conexao;
    // The suite refuses a change of an entry dated up to the lock.
    EXPECT_THROW(db.Execute("DELETE FROM CONDIA_TCE WHERE SEQUENCIA = 3"), std::exception);

    std::string visto;
    s.m.ALTERA_DIARIO([&] {
        db.Execute("DELETE FROM CONDIA_TCE WHERE SEQUENCIA = 3");
        // Another program looking meanwhile still finds the journal locked.
        visto = s.mun.Valores("SELECT TRAVADIARIO FROM CADCLI");
    });
    EXPECT_EQ(visto, "28/02/2011");
    EXPECT_EQ(s.Trava(), "28/02/2011");
    EXPECT_EQ(s.mun.Valores("SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQUENCIA = 3"), "0");

    // A change that fails half-way: nothing of it stays, the lock is back, the failure reaches the caller.
    EXPECT_THROW(s.m.ALTERA_DIARIO([&] {
        // This update is valid by itself and the next one fails on 'x'. Finding IE still at 32
        // afterwards shows that the first was rolled back too, not just the failing statement.
        db.Execute("UPDATE CONDIA_TCE SET IE = 4 WHERE SEQUENCIA = 7");
        db.Execute("UPDATE CONDIA_TCE SET IE = 'x' WHERE SEQUENCIA = 6");
    }),
                 std::exception);
    EXPECT_EQ(s.Trava(), "28/02/2011");
    EXPECT_EQ(s.mun.Valores("SELECT IE FROM CONDIA_TCE WHERE SEQUENCIA = 7"), "32");
    // A transaction left open after the exception would hold the half-made change and get in the
    // way of the next bracket.
    EXPECT_FALSE(db.InTransaction());

    // Without a lock there is nothing to lift and nothing to put back.
    s.mun.Executa("UPDATE CADCLI SET TRAVADIARIO = NULL;");
    s.m.ALTERA_DIARIO([&] { db.Execute("DELETE FROM CONDIA_TCE WHERE SEQUENCIA = 6"); });
    EXPECT_EQ(s.Trava(), "<NULL>");
    EXPECT_EQ(s.mun.Valores("SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQUENCIA = 6"), "0");
}

// Each TIRA call copies the current lock into its argument and sets the column to NULL; the
// matching POE writes that text back. The caller keeps the sole copy in between. TRAVA and
// TRAVADIARIO are separate columns, so each pair must restore its own.
TEST(TravaDiario, LiftAndPutBackKeepTheLockAsText) {
    Servicos s;
    std::string x;
    s.m.TIRA_TRAVADIARIO(x);
    EXPECT_EQ(x, "28/02/2011");
    EXPECT_EQ(s.Trava(), "<NULL>");
    s.m.POE_TRAVADIARIO(x);
    EXPECT_EQ(s.Trava(), "28/02/2011");
    std::string t;
    s.m.TIRA_TRAVA(t);
    EXPECT_EQ(t, "31/12/2011");
    EXPECT_EQ(s.mun.Valores("SELECT TRAVA FROM CADCLI"), "<NULL>");
    s.m.POE_TRAVA(t);
    EXPECT_EQ(s.mun.Valores("SELECT TRAVA FROM CADCLI"), "31/12/2011");
    s.m.POE_TRAVADIARIO("");  // nothing saved: nothing written
    EXPECT_EQ(s.Trava(), "28/02/2011");
}

// --- register checks and formatters
// --------------------------------------------------------------------------

TEST(VerificacoesCadastro, ApplicationCodeGroupsAndSplits) {
    Servicos s;
    // The checks report on the current log line, so one is inserted first; its image turns to
    // IMAGEM_ERRO once a code is refused.
    s.log.Insere("CodigoAplicacao");
    struct Grupo {
        const char* x;
        bool aceito;
    } grupos[] = {{"001", true}, {"110", true},  {"265", true},  {"620", true},
                  {"0", false},  {"999", false}, {"266", false}, {" ", false}};
    // A refused group returns false and adds one finding, in call order. A blank code is a finding
    // as well, whereas "1A" raises ConversionError, so callers must expect both outcomes.
    for (const Grupo& g : grupos) EXPECT_EQ(s.m.VERIFICA_CODIGO_APLICACAO(g.x, "Cad: "), g.aceito) << g.x;
    EXPECT_EQ(s.log.Erros(), (std::vector<std::string>{"Cad: GRUPO DO VINCULO 0INVÁLIDO PARA O AUDESP",
                                                       "Cad: GRUPO DO VINCULO 999INVÁLIDO PARA O AUDESP",
                                                       "Cad: GRUPO DO VINCULO 266INVÁLIDO PARA O AUDESP",
                                                       "Cad: GRUPO DO VINCULO  INVÁLIDO PARA O AUDESP"}));
    EXPECT_EQ(s.log.Linhas()[0].imagem, IMAGEM_ERRO);
    EXPECT_THROW(s.m.VERIFICA_CODIGO_APLICACAO("1A", "Cad: "), data::ConversionError);

    LogGravado& log = s.log;
    // Clears the four findings above, which would otherwise be counted with those of the next
    // check, and opens a new line for it.
    log.Limpa();
    log.Insere("CodigoAplicacao");
    // A zero breakdown passes for group 110 whether written "00" or "000 ", so width and trailing
    // blanks don't matter. A non-zero one needs a group from the list in the message: 131/005
    // passes and 110/005 fails. The pair 001/001 is accepted although 001 is not listed, but
    // 001/002 is refused.
    struct Desdobro {
        const char *x, *y;
        bool aceito;
    } desdobros[] = {
        {"001", "001", true},  {"110", "005", false}, {"110", "00", true},  {"110", "000 ", true},
        {"100", "005", true},  {"131", "005", true},  {"260", "005", true}, {"250", "001", false},
        {"001", "002", false}, {"", "", false},
    };
    for (const Desdobro& d : desdobros)
        EXPECT_EQ(s.m.VERIFICA_DESDOBRO_CODIGO_APLICACAO(d.x, d.y, "Cad: "), d.aceito) << d.x << "/" << d.y;
    const std::string resto =
        " NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro p/ os "
        "códigos(100,130,131,200,210,220,230,240,260,300,400,500,600).";
    EXPECT_EQ(log.Erros(),
              (std::vector<std::string>{"Cad: VINCULO 110 005" + resto, "Cad: VINCULO 250 001" + resto,
                                        "Cad: VINCULO 001 002" + resto, "Cad: VINCULO  " + resto}));
    EXPECT_EQ(log.Linhas()[0].imagem, IMAGEM_ERRO);
}

// Both validators take the text by reference and may rewrite it, so callers must go on with the
// rewritten value. "sp" is valid and becomes "SP"; a refused code such as "XX" or "002" is left as
// it came.
TEST(VerificacoesCadastro, StateAndBankCodes) {
    struct Caso {
        const char* entrada;
        const char* reescrito;
        bool valido;
    } ufs[] = {{"", "SP", true},
               {"sp", "SP", true},
               {"RJ", "RJ", true},
               {"S", "S", false},
               {"XX", "XX", false}},
      bancos[] = {{"", "001", true}, {"002", "002", false}, {"341", "341", true}, {"757", "757", true}};
    for (const Caso& c : ufs) {
        std::string e = c.entrada;
        EXPECT_EQ(Mensais::VALIDA_UF(e), c.valido) << c.entrada;
        EXPECT_EQ(e, c.reescrito);
    }
    for (const Caso& c : bancos) {
        std::string e = c.entrada;
        EXPECT_EQ(Mensais::VALIDA_BANCO(e), c.valido) << c.entrada;
        EXPECT_EQ(e, c.reescrito);
    }
}

TEST(VerificacoesCadastro, ContractNumbersPostalCodesAndTaxDocuments) {
    Servicos s;
    // Set by hand because PREPARA is not called here; "7-A" has no year of its own and becomes
    // "7/2011" from this value.
    s.m.Ano = "2011";
    struct Caso {
        const char *entrada, *saida;
    } numeros[] = {{"123/2011", "123/2011"}, {"45/98", "45/1998"}, {"7-A", "7/2011"},
                   {"12345", "12345/1945"},  {"abc", "0/0000"},    {" 10/30 ", "10/2030"},
                   {"5/31", "5/1931"},       {"", "0/0000"},       {"8/1º", "8/201º"},
                   {"-/ª", "0/0000"}};
    // Two-digit years turn at 30: "10/30" gives 2030 and "5/31" gives 1931. Without a separator
    // the whole number is kept and its last two digits serve as the year, so "12345" becomes
    // "12345/1945". Text without digits gives "0/0000".
    for (const Caso& c : numeros) EXPECT_EQ(s.m.FORMATA(c.entrada), c.saida) << c.entrada;

    Caso ceps[] = {{"01310-100", "01.310-100"},
                   {"01.310.100", "01.310-100"},
                   {"1234567", "1234567"},
                   {"013101000", "013101000"}};
    for (const Caso& c : ceps) {
        std::string e = c.entrada;
        // The return value tells whether the text was changed, so the expectation is derived from
        // the two columns. Eight digits are masked whatever their punctuation; seven or nine are
        // left alone and return false.
        EXPECT_EQ(FORMATA_CEP(e), std::string(c.saida) != c.entrada) << c.entrada;
        EXPECT_EQ(e, c.saida);
    }

    // The digit count decides: up to nine gives no value, 11 gets the CPF mask and 14 the CNPJ
    // mask. Other lengths from ten up come back as they were. Masked input returns unchanged, so
    // formatting twice does no harm.
    struct Documento {
        const char* entrada;
        std::optional<std::string> saida;
    } documentos[] = {
        {"", std::nullopt},
        {"123", std::nullopt},
        {"123456789", std::nullopt},
        {"1234567890", "1234567890"},  // a CPF that lost its leading zero: kept for the file to report
        {"12345678901", "123.456.789-01"},
        {"123.456.789-01", "123.456.789-01"},
        {"123456789012", "123456789012"},
        {"1234567890123", "1234567890123"},
        {"12345678000195", "12.345.678/0001-95"},
        {"12.345.678/0001-95", "12.345.678/0001-95"},
        {"123456780001951", "123456780001951"},
    };
    for (const Documento& d : documentos)
        EXPECT_EQ(Mensais::FORMATA_CPF_CNPJ(d.entrada), d.saida) << d.entrada;
}

TEST(VerificacoesCadastro, SuppliersDocumentsAreMaskedInPlace) {
    Servicos s(
        "INSERT INTO DESFOR (CODIF, INSMF) VALUES (1, '123');"
        "INSERT INTO DESFOR (CODIF, INSMF) VALUES (2, '12345678901');"
        "INSERT INTO DESFOR (CODIF, INSMF) VALUES (3, '123.456.789-01');"
        "INSERT INTO DESFOR (CODIF, INSMF) VALUES (4, NULL);"
        "INSERT INTO DESFOR (CODIF, INSMF) VALUES (5, '1234567890');"
        "INSERT INTO DESFOR (CODIF, INSMF) VALUES (6, '1234567890123456');"
        "INSERT INTO DESFOR (CODIF, INSMF) VALUES (7, '12 345 678 0001 95');");
    // Applies the same rules to the stored rows: '123' becomes NULL, 16 digits stay, and the
    // number spaced with blanks is reduced to its 14 digits and masked.
    s.m.CORRIGE_DOCUMENTOS_FORNECEDORES();
    EXPECT_EQ(s.mun.Valores("SELECT INSMF FROM DESFOR ORDER BY CODIF"),
              "<NULL>,123.456.789-01,123.456.789-01,<NULL>,1234567890,1234567890123456,12.345.678/0001-95");
    EXPECT_FALSE(s.mun.dm->Conexao.InTransaction());
}

// The suffix is one more than the number of rows with the same number and type dated strictly
// earlier. For DA on 5 March one row is earlier, giving DV2; on 6 March three are, giving DV4.
// Rows of the same day don't count each other, and neither NEMPG 11 nor the AN row enters the DA
// count.
TEST(VerificacoesCadastro, RepeatedCommitmentNumbersGetTheirSuffix) {
    Servicos s(
        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, DATAE) VALUES (1, '10', 'DA', '2011-03-01');"
        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, DATAE) VALUES (2, '10', 'DA', '2011-03-05');"
        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, DATAE) VALUES (3, '10', 'DA', '2011-03-05');"
        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, DATAE) VALUES (4, '10', 'AN', '2011-03-02');"
        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, DATAE) VALUES (5, '11', 'DA', '2011-03-01');");
    struct Caso {
        const char* tpem;
        fb::Date data;
        bool anula;
        const char* numero;
    } casos[] = {
        {"DA", {2011, 3, 1}, false, "10DV1"}, {"DA", {2011, 3, 5}, false, "10DV2"},
        {"DA", {2011, 3, 6}, false, "10DV4"}, {"AN", {2011, 3, 3}, false, "10"},
        {"AN", {2011, 3, 3}, true, "10AN2"},  {"AN", {2011, 3, 2}, true, "10AN1"},
        {"OR", {2011, 3, 9}, true, "10"},
    };
    for (const Caso& c : casos) {
        // The flag stays on the shared m, so each case sets it anew. It governs the AN suffix: on
        // 3 March the result is "10" without it and "10AN2" with it. DA gets its suffix with the
        // flag off, and OR gets none even with it on.
        s.m.ANULA_REPNUM = c.anula;
        EXPECT_EQ(s.m.DEVOLVE_NUMERO_EMPENHO(c.tpem, "10", c.data), c.numero) << c.tpem << " " << c.data.day;
    }
}

// --- settings and codes
// --------------------------------------------------------------------------------------

TEST(CodigosMensais, EntityAndUnitCodes) {
    // Gives entities 2 and 3 the same code, so the way back from code to entity is ambiguous and
    // has to follow a rule.
    Servicos s("UPDATE TABEMPRESA SET CODAUDESP = 500 WHERE EMPRESA IN (2, 3);");
    EXPECT_EQ(s.m.RETORNA_ENTIDADE("1"), 100);
    EXPECT_EQ(s.m.RETORNA_ENTIDADE(" 2"), 500);
    EXPECT_EQ(s.m.RETORNA_ENTIDADE("0"), 0);
    EXPECT_EQ(s.m.RETORNA_ENTIDADE(""), 0);
    EXPECT_EQ(s.m.RETORNA_ENTIDADE("9"), 0);
    EXPECT_EQ(s.m.RETORNA_ENTIDADE_ZUNT("100"), 1);
    EXPECT_EQ(s.m.RETORNA_ENTIDADE_ZUNT("500"), 2);  // neither of type 1: the first in code order
    EXPECT_EQ(s.m.RETORNA_ENTIDADE_ZUNT("0"), 0);
    EXPECT_EQ(s.m.RETORNA_ENTIDADE_ZUNT("700"), 0);
    // The entity dataset belongs to the shared dm; a filter left on by the look-up would hide
    // entities from its next user.
    EXPECT_FALSE(s.mun.dm->CdsEntidade.Filtered());
    s.mun.Executa("UPDATE TABEMPRESA SET TIPO = '1' WHERE EMPRESA = 3;");
    // The type was changed by direct SQL, so the dataset is closed to make the next look-up read
    // the rows again.
    s.mun.dm->CdsEntidade.Close();
    EXPECT_EQ(s.m.RETORNA_ENTIDADE_ZUNT("500"), 3);  // the one of type 1 wins
    EXPECT_TRUE(s.mun.tela.shown.empty());

    EXPECT_EQ(s.m.RETORNA_UO("0201 "), 10);
    EXPECT_EQ(s.m.RETORNA_UE("020101"), 11);
    EXPECT_TRUE(s.mun.tela.shown.empty());
    // An unknown unit returns 0 and also shows a warning, unlike the entity look-ups above, which
    // return 0 silently.
    EXPECT_EQ(s.m.RETORNA_UO("0299"), 0);
    EXPECT_EQ(s.mun.tela.Last().text, "UNIDADE ORÇAMENTÁRIA 0299 NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!");
    EXPECT_EQ(s.mun.tela.Last().title, "Atenção");
    EXPECT_EQ(s.m.RETORNA_UE("029999"), 0);
    EXPECT_EQ(s.mun.tela.Last().text, "UNIDADE EXECUTORA 029999 NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!");
}

TEST(CodigosMensais, SettingsAndTheEntityChoice) {
    // No entity is marked here, yet the own one still counts and is permitted; the mark matters
    // for the others.
    Servicos s("UPDATE TABEMPRESA SET GERA_AUDESP = 'N';");
    EXPECT_EQ(s.m.CAMINHO(cenario::kCnpj, "SIAFI_CODIGO"), "VAROZA                       6101");
    EXPECT_EQ(s.m.CAMINHO(cenario::kCnpj, "DIR2012"), "");
    EXPECT_EQ(s.m.CAMINHO("OUTRO", "SIAFI_CODIGO"), "");
    // With the file gone, the key found a moment ago yields nothing and raises no error, so the
    // settings are read again on each of these calls.
    std::filesystem::remove(std::filesystem::path(s.mun.inst.ExeFolder()) / "AUDESP.INI");
    EXPECT_EQ(s.m.CAMINHO(cenario::kCnpj, "SIAFI_CODIGO"), "");

    EXPECT_EQ(s.m.QUANTAS_ENTIDADES(), 1);
    ASSERT_TRUE(s.m.ENTIDADE_PRINCIPAL());
    EXPECT_EQ(s.m.ENTIDADE_PRINCIPAL()->nome, "PREFEITURA");
    EXPECT_TRUE(s.m.ENTIDADE_PERMITIDA("1"));
    EXPECT_FALSE(s.m.ENTIDADE_PERMITIDA("2"));  // exists, but neither the own entity nor marked
    // A code that is not a number is refused like an unknown entity, without an exception.
    EXPECT_FALSE(s.m.ENTIDADE_PERMITIDA("x"));
    s.mun.Executa("UPDATE TABEMPRESA SET GERA_AUDESP = 'S' WHERE EMPRESA = 2;");
    EXPECT_EQ(s.m.QUANTAS_ENTIDADES(), 2);
    ASSERT_TRUE(s.m.ENTIDADE_PERMITIDA("2"));
    EXPECT_EQ(s.m.ENTIDADE_PERMITIDA("2")->nome, "CÂMARA MUNICIPAL");
}

}  // namespace
