#include <gtest/gtest.h>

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
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "CAMPO"), "ANO2");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "META"), "META2");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "EXERC"), "2011");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "LEI"), "2950");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "OUTRO"), "");
    dm.Conexao.Execute("UPDATE PPA_CADASTRO SET ANOINI = 2006 WHERE MODULO = 'PPA'");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "CAMPO"), "");
    EXPECT_EQ(CAMPO_ANO_PPA(dm, "EXERC"), "0");
}

}  // namespace
