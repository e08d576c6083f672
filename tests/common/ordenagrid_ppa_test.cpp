/*
 * Exercises three helpers: sorting a data set by the clicked grid column, finding which year of a
 * multi-year plan the exercise falls in, and turning typed terms into a LIKE condition. The
 * sorting test needs no database; the other two open a fixture installation and run SQL on it. In
 * the sorting and plan tests each step starts from the state the previous one left, so the order
 * of the statements matters.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "platform/ui/UserInterface.h"

namespace {

TEST(OrdenaGrid, SameTitleTogglesAndAnotherTitleSortsAscending) {
    data::DataSet ds("CdsGrid");
    ds.AddField({"NOME", data::FieldType::String});
    ds.AddField({"COD", data::FieldType::Integer});
    ds.CreateDataSet();
    // Codes fall as names rise, so row C comes first both by descending name and by ascending
    // code. The index name is what tells those two states apart below.
    for (auto [n, c] : {std::pair{"B", 2}, {"C", 1}, {"A", 3}}) {
        ds.Append();
        ds["NOME"] = std::string(n);
        ds["COD"] = int64_t(c);
        ds.Post();
    }
    auto primeiro = [&](const char* f) {
        ds.First();
        return ds[f].AsString();
    };
    ORDENA_GRID(&ds, "NOME");
    EXPECT_EQ(ds.IndexName(), "idxNOMEAsc");
    EXPECT_EQ(primeiro("NOME"), "A");
    ORDENA_GRID(&ds, "NOME");
    EXPECT_EQ(ds.IndexName(), "idxNOMEDec");
    EXPECT_EQ(primeiro("NOME"), "C");
    ORDENA_GRID(&ds, "COD");
    EXPECT_EQ(ds.IndexName(), "idxCODAsc");
    EXPECT_EQ(primeiro("NOME"), "C");
    // Already sorted by the clicked field, without index definitions: the first click goes descending.
    ds.IndexDefs().clear();
    ds.SetIndexFieldNames("COD");
    ORDENA_GRID(&ds, "COD");
    EXPECT_EQ(ds.IndexName(), "idxCODDec");
    ORDENA_GRID(nullptr, "COD");  // nothing happens
}

TEST(CampoAnoPpa, LdoYearWithinThePpa) {
    fixtures::Installation inst(2011);
    ui::ScriptedUi ui;
    TDM dm(inst.ExeFolder(), ui);
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "CAMPO"), "0000");  // no PPA
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "LEI"), "0");
    dm.Conexao.Execute("INSERT INTO PPA_CADASTRO (TIPO_LANC, MODULO, CODLEI, ANOINI) VALUES ('NV', 'LDO', 2950, 2011)");
    dm.Conexao.Execute("INSERT INTO PPA_CADASTRO (TIPO_LANC, MODULO, CODLEI, ANOINI) VALUES ('NV', 'PPA', 2801, 2010)");
    // 2011 is the second year of a plan that starts in 2010 (2011 - 2010 + 1 = 2), hence ANO2 and
    // META2.
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "CAMPO"), "ANO2");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "META"), "META2");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "EXERC"), "2011");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "LEI"), "2950");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "OUTRO"), "");
    dm.Conexao.Execute("UPDATE PPA_CADASTRO SET ANOINI = 2006 WHERE MODULO = 'PPA'");
    // Counted from 2006, 2011 would be a sixth year, outside the plan, so the column name is empty
    // and EXERC answers 0.
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "CAMPO"), "");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "EXERC"), "0");
}

TEST(FiltroLike, RunsOnTheDatabaseWithTermsLongerThanTheColumn) {
    fixtures::Installation inst(2011);
    ui::ScriptedUi ui;
    TDM dm(inst.ExeFolder(), ui);
    dm.Conexao.Execute("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'SECRETARIA DE OBRAS')");
    auto conta = [&](const std::string& campo, const std::string& termos) {
        CONDICAO_SQL c = FILTRO_LIKE(campo, termos);
        std::map<std::string, fb::Value> p;
        for (auto& [k, v] : c.parametros) p[k] = v;
        return std::get<int64_t>(dm.Conexao.Scalar("SELECT COUNT(*) FROM TABORGAO WHERE " + c.texto, p));
    };
    EXPECT_EQ(conta("NOME", "secretaria; obras"), 1);
    EXPECT_EQ(conta("NOME", "obras"), 0);  // the first term begins the name
    EXPECT_EQ(conta("PODER", "0201"), 0);  // longer than CHAR(2): no rows, no error
    // A term shorter than the column works as a prefix: "0" begins "02".
    EXPECT_EQ(conta("PODER", "0"), 1);
}

}  // namespace
