// The fill procedures of the planning files on the scenario, and the text and number rules the planning
// files share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "database/TDM.h"
#include "planning/FuncoesInicial.h"
#include "planning/PecasPlanejamento.h"
#include "planning/comum/Cenario.h"
#include "planning/comum/Suite.h"
#include "planning/model/Documentos.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using namespace cenario_planejamento;

namespace {

TEST(NumeroLei, DigitsBeforeTheSlashWithFourDigitsAndTheYear) {
    struct Caso {
        const char *numero, *ano, *esperado;
    } casos[] = {
        {"12", "2011", "0012/2011"},
        {"12/2009", "2009", "0012/2009"},
        {"7", "2009", "0007/2009"},
        {"0012", "2011", "0012/2011"},
        {"12345", "2011", "12345/2011"},
        {"Lei 12/09", "2009", "0012/2009"},
        {"1.480", "2010", "1480/2010"},
        {"0", "2011", "0000/2011"},
        {"00000000000000000000042", "2011", "0042/2011"},
    };
    for (const Caso& c : casos) EXPECT_EQ(NUMERO_LEI(c.numero, c.ano), c.esperado) << c.numero;
    for (const char* sem : {"", "S/N", "/2011", "Lei"})
        EXPECT_THROW(NUMERO_LEI(sem, "2011"), data::ConversionError) << sem;
}

TEST(NumeroLei, DigitFilters) {
    EXPECT_EQ(SOMENTE_NUMEROS("1.234,5"), "12345");
    EXPECT_EQ(SOMENTE_NUMEROS_VIRGULA("1.234,5"), "1234,5");
    EXPECT_EQ(SOMENTE_NUMEROS_VIRGULA("R$ -1.000,00"), "1000,00");
}

TEST(Quadrimestre, PeriodsAndRefusedMonths) {
    fb::Date i, f;
    ASSERT_TRUE(PERIODO_QUADRIMESTRE("04", "2011", i, f));
    EXPECT_EQ(i, (fb::Date{2011, 1, 1}));
    EXPECT_EQ(f, (fb::Date{2011, 4, 30}));
    ASSERT_TRUE(PERIODO_QUADRIMESTRE("08", "2012", i, f));
    EXPECT_EQ(i, (fb::Date{2012, 5, 1}));
    EXPECT_EQ(f, (fb::Date{2012, 8, 31}));
    ASSERT_TRUE(PERIODO_QUADRIMESTRE("12", "2011", i, f));
    EXPECT_EQ(i, (fb::Date{2011, 9, 1}));
    EXPECT_EQ(f, (fb::Date{2011, 12, 31}));
    EXPECT_FALSE(PERIODO_QUADRIMESTRE("", "2011", i, f));
    EXPECT_FALSE(PERIODO_QUADRIMESTRE("04", "", i, f));
    EXPECT_THROW(PERIODO_QUADRIMESTRE("05", "2011", i, f), std::invalid_argument);
    EXPECT_THROW(PERIODO_QUADRIMESTRE("04", "20x1", i, f), std::invalid_argument);
}

TEST(TextosPlanejamento, FieldsCutToTheirLengthInCharactersNotBytes) {
    data::DataSet ds("t");
    ds.AddField({"NOME", data::FieldType::String, 5});
    ds.AddField({"LIVRE", data::FieldType::String, 0});
    ds.AddField({"N", data::FieldType::Integer});
    ds.CreateDataSet();
    ds.Append();
    GRAVA_CAMPO(ds, "NOME", std::string("AÇÃOÉÀ"));
    GRAVA_CAMPO(ds, "LIVRE", std::string("sem limite declarado"));
    GRAVA_CAMPO(ds, "N", int64_t(7));
    ds.Post();
    EXPECT_EQ(ds["NOME"].AsString(), "AÇÃOÉ");
    EXPECT_EQ(ds["LIVRE"].AsString(), "sem limite declarado");
    EXPECT_EQ(PRIMEIROS("ção", 2), "çã");
    EXPECT_EQ(PRIMEIROS("ab", 5), "ab");
    EXPECT_EQ(DATA_XML(fb::Value(fb::Date{2011, 3, 5})), "2011-03-05");
    EXPECT_EQ(DATA_XML(fb::Value()), "");
}

TEST(IndiceLOA, PlainDecimalWithTenSignificantDigitsWhateverTheMagnitude) {
    data::DataSet ds("t");
    ds.AddField({"INDICE", data::FieldType::Float});
    ds.CreateDataSet();
    ds.Append();
    auto indice = [&ds](const fb::Value& v) {
        ds["INDICE"] = v;
        return INDICE_PLANO(ds["INDICE"], 10);
    };
    struct Caso {
        double valor;
        const char* esperado;
    } casos[] = {
        // Ordinary values, as the files have always had them.
        {0, "0"},
        {80, "80"},
        {12.5, "12.5"},
        {1500, "1500"},
        {-5.25, "5.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.3333333333"},
        {3.14159265358979, "3.141592654"},
        {1234567.891, "1234567.891"},
        {0.0001, "0.0001"},
        {9999999999, "9999999999"},
        // Below 0.0001 and from 1e10 on: no exponent.
        {0.00001, "0.00001"},
        {-0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {1.5e-12, "0.0000000000015"},
        {9999999999.5, "10000000000"},
        {1e10, "10000000000"},
        {12345678901.25, "12345678901"},
        {1e20, "100000000000000000000"},
    };
    for (const Caso& c : casos) EXPECT_EQ(indice(fb::Value(c.valor)), c.esperado) << c.valor;
    EXPECT_EQ(indice(fb::Value()), "0");

    // Across the whole range: only digits and one point, and the value back to its tenth digit.
    for (int e = -300; e <= 300; e += 7) {
        const double v = 1.234567891234 * std::pow(10.0, e);
        const std::string r = indice(fb::Value(v));
        SCOPED_TRACE(r);
        ASSERT_EQ(r.find_first_not_of("0123456789."), std::string::npos) << v;
        ASSERT_LE(std::count(r.begin(), r.end(), '.'), 1) << v;
        ASSERT_NE(r.back(), '.') << v;
        EXPECT_NEAR(std::strtod(r.c_str(), nullptr), v, v * 5e-10) << v;
    }
}

TEST(ValorPlano, TwoDecimalsRoundedHalfAwayFromZeroAndNoSignOnZero) {
    struct Caso {
        double valor;
        const char* esperado;
    } casos[] = {
        {0, "0.00"},      {1234.5, "1234.50"}, {-20, "-20.00"}, {0.1 + 0.2, "0.30"},           {-0.0, "0.00"},
        {-0.004, "0.00"}, {-0.005, "-0.01"},   {2.675, "2.68"}, {-1234567.891, "-1234567.89"},
    };
    for (const Caso& c : casos) EXPECT_EQ(VALOR_PLANO(c.valor), c.esperado) << c.valor;
}

TEST(DecimalPlano, QuantitiesOfTheUpdatedFilesKeepTheirSignAndFifteenDigitsWithoutExponent) {
    struct Caso {
        double valor;
        const char* esperado;
    } casos[] = {
        // As "%.15g" always wrote them.
        {0, "0"},
        {-0.0, "0"},
        {1500, "1500"},
        {12.5, "12.5"},
        {-3, "-3"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},
        // Where "%.15g" wrote an exponent.
        {0.00001, "0.00001"},
        {-0.000012345, "-0.000012345"},
        {1e15, "1000000000000000"},
        {-1234567890123456789.0, "-1234567890123456768"},
    };
    for (const Caso& c : casos) EXPECT_EQ(DECIMAL_PLANO(c.valor, 15), c.esperado) << c.valor;
}

TEST(PecasPlanejamento, DocumentNamesCyclesAndTheTypeChange) {
    using planejamento::Peca;
    EXPECT_EQ(planejamento::ARQUIVO_PECA(Peca::LOA_ATUALIZADA, "2011", 2),
              "AUDESP_LOA_ATUALIZADO_2011_02QUAD_A.XML");
    EXPECT_EQ(planejamento::ARQUIVO_PECA(Peca::LDO_ATUALIZADA, "2011", 3),
              "AUDESP_LDO_ATUALIZADO_2011_03QUAD_A.XML");
    EXPECT_EQ(planejamento::ARQUIVO_PECA(Peca::PPA_ATUALIZADO, "2011", 1),
              "AUDESP_PPA_ATUALIZADO_2011_01QUAD_A.XML");
    EXPECT_EQ(planejamento::ARQUIVO_PECA(Peca::LDO_INICIAL, "2011", 0), "AUDESP_LDO_INICIAL_2011_A.XML");
    EXPECT_EQ(planejamento::ARQUIVO_PECA(Peca::LOA_INICIAL, "2011", 0), "AUDESP_LOA_INICIAL_2011_A.XML");
    EXPECT_THROW(planejamento::ARQUIVO_PECA(Peca::LOA_ATUALIZADA, "2011", 0), std::invalid_argument);
    EXPECT_THROW(planejamento::ARQUIVO_PECA(Peca::CADASTRO_PLANEJAMENTO, "2011", 1), std::invalid_argument);

    struct Ciclo {
        const char *ano, *ciclo;
    } ciclos[] = {{"2005", ""},  {"2006", "1"}, {"2009", "1"}, {"2010", "2"}, {"2013", "2"}, {"2014", "3"},
                  {"2017", "3"}, {"2018", "4"}, {"2021", "4"}, {"2022", ""},  {"", ""},      {"20x1", ""}};
    for (const Ciclo& c : ciclos) EXPECT_EQ(planejamento::CICLO_ORCAMENTO(c.ano), c.ciclo) << c.ano;

    for (int tipo : {-1, 0, 1}) {
        SCOPED_TRACE(tipo);
        EstadoItens e = PecasPlanejamento::COMBOTIPOChange(tipo);
        EXPECT_EQ(e.mostraMes, tipo == 1);
        for (int k : {ITEM_CADASTRO, ITEM_LDO, ITEM_LOA, ITEM_REENVIO}) {
            EXPECT_TRUE(e.habilitados[k]);
            EXPECT_EQ(e.textos[k], ITENS_PLANEJAMENTO[k]);
        }
        EXPECT_EQ(e.habilitados[ITEM_PPA], tipo == 1);
        EXPECT_EQ(e.textos[ITEM_PPA], tipo == 1 ? "PPA" : "PPA (Arquivo Inicial não é necessário para 2011)");
    }
}

// ----------------------------------------------------------------------------------------------------------
// Fill procedures

class CargaPlanejamento : public SuitePlanejamento {
  protected:
    void SetUp() override {
        dm_.Sumario.Close();
        dm_.Sumario.CreateDataSet();
        dm_.Sumario.Append();
    }
    // Column `campo` of every row of the set, in its order, joined by ",".
    static std::string Coluna(data::DataSet& ds, const std::string& campo) {
        std::string r;
        for (ds.First(); !ds.Eof(); ds.Next()) r += (ds.RecNo() == 1 ? "" : ",") + ds[campo].AsString();
        return r;
    }
    ui::ScriptedUi tela_;
    TDM dm_{inst_->ExeFolder(), tela_};
};

TEST_F(CargaPlanejamento, ProgramsOfTheRegisterInEachMode) {
    data::DataSet& p = dm_.CdsPrograma;
    // Initial: the plan's programs not excluded by 1 January and those included before it; the codes keep
    // their zeros.
    CARREGA_PROGRAMAS_PPA(dm_, "CADASTRO", 'I', "", "");
    EXPECT_EQ(Coluna(p, "PROGRAMA"), "0010,0020,0060");
    EXPECT_EQ(Coluna(p, "TOTALPROG"),
              "4660,2000,200");  // 4600 + 40 included + 20 changed before the exercise
    ASSERT_TRUE(p.Locate("PROGRAMA", {std::string("0010")}));
    EXPECT_EQ(p["NOMEPROGRAMA"].AsString(), "EDUCAÇÃO BÁSICA");
    EXPECT_EQ(p["JUSTIFICATIVA"].AsString(), "Garantir o acesso à educação básica");
    EXPECT_EQ(p["LOCAL"].AsString(), "020101");
    EXPECT_EQ(p["EMPRESA"].AsInteger(), 1);
    EXPECT_EQ(p["TIPOPROGRAMA"].AsString(), "");
    EXPECT_EQ(dm_.Sumario["QTDPROGRAMAS"].AsFloat(), 3);
    EXPECT_EQ(dm_.Sumario["TOTALPROGRAMA"].AsFloat(), 6860);
    EXPECT_EQ(p.RecNo(), 1);

    // Second quadrimester: the program a law of May-August included, though it has no register row.
    CARREGA_PROGRAMAS_PPA(dm_, "CADASTRO", 'A', "08", "2011");
    EXPECT_EQ(Coluna(p, "PROGRAMA"), "0050");
    EXPECT_EQ(Coluna(p, "TOTALPROG"), "3000");
    EXPECT_EQ(Coluna(p, "LOCAL"), "010101");
    EXPECT_EQ(dm_.Sumario["QTDPROGRAMAS"].AsFloat(), 1);

    // Resend: the marked programs.
    CARREGA_PROGRAMAS_PPA(dm_, "CADASTRO", 'R', "", "");
    EXPECT_EQ(Coluna(p, "PROGRAMA"), "0010");

    // The PPA's own programs: the plan's entries with its flag, exclusions not applied.
    CARREGA_PROGRAMAS_PPA(dm_, "PPA", 'I', "", "");
    EXPECT_EQ(Coluna(p, "PROGRAMA"), "0010,0020,0030");
    EXPECT_EQ(Coluna(p, "TOTALPROG"), "4600,2000,400");

    // The LDO's update of the first quadrimester: the plan year of the LDO's exercise (2011 is the plan's
    // second year), programs in the order of their type, descending.
    CARREGA_PROGRAMAS_PPA(dm_, "LDO", 'A', "04", "2011");
    EXPECT_EQ(Coluna(p, "PROGRAMA"), "0030,0010");
    EXPECT_EQ(Coluna(p, "TIPOPROGRAMA"), "P,A");
    EXPECT_EQ(Coluna(p, "TOTALPROG"), "0,1115");  // 1100 + 10 included + 5 changed, all by law 9

    EXPECT_THROW(CARREGA_PROGRAMAS_PPA(dm_, "CADASTRO", 'A', "", ""), std::invalid_argument);
    EXPECT_THROW(CARREGA_PROGRAMAS_PPA(dm_, "LOA", 'I', "", ""), std::invalid_argument);
}

TEST_F(CargaPlanejamento, IndicatorsAsOfTheCutOffWithoutThoseWithoutValues) {
    data::DataSet& m = dm_.CdsMetasPPA;
    CARREGA_METAS_PPA(dm_, "CADASTRO", 1, 'I', "", "");
    // 101 has no value at all; 102 comes with a law of March; 103 is excluded only in June.
    EXPECT_EQ(Coluna(m, "INDICADOR"), "Taxa de matrícula,Evasão escolar");
    EXPECT_EQ(Coluna(m, "UNIDADEMEDIDA"), "PERCE,PCT");
    EXPECT_EQ(Coluna(m, "INDICEF"), "95,1");
    EXPECT_EQ(Coluna(m, "CODPROG"), "1,1");

    CARREGA_METAS_PPA(dm_, "CADASTRO", 1, 'A', "08", "2011");
    EXPECT_EQ(Coluna(m, "INDICADOR"), "Taxa de matrícula,Escolas em tempo integral");

    // An update asked without its quadrimester (the resend of the initial package): as the initial register.
    CARREGA_METAS_PPA(dm_, "CADASTRO", 1, 'A', "", "");
    EXPECT_EQ(Coluna(m, "INDICADOR"), "Taxa de matrícula,Evasão escolar");

    // Only a change gives program 0060's indicator its values.
    CARREGA_METAS_PPA(dm_, "CADASTRO", 6, 'I', "", "");
    EXPECT_EQ(Coluna(m, "INDICADOR"), "Eventos culturais");
    EXPECT_EQ(Coluna(m, "INDICEF"), "12");
    EXPECT_EQ(Coluna(m, "ANO1"), "3");
    // The PPA's initial indicators are the plan's entries only.
    CARREGA_METAS_PPA(dm_, "PPA", 6, 'I', "", "");
    EXPECT_TRUE(m.IsEmpty());
    CARREGA_METAS_PPA(dm_, "CADASTRO", 2, 'I', "", "");
    EXPECT_TRUE(m.IsEmpty());
}

TEST_F(CargaPlanejamento, ActionsOnePerProjectAndTheCancelRequest) {
    data::DataSet& a = dm_.CdsAcao;
    int verificacoes = 0;
    auto conta = [&] { ++verificacoes; };
    // 2001 is both a plan entry and an inclusion; 2002 was excluded before the exercise.
    CARREGA_ACOES_CADASTRO(dm_, "CADASTRO", 'I', "", "", conta);
    EXPECT_EQ(Coluna(a, "PROJATIV"), "1001,2001,2003");
    EXPECT_EQ(Coluna(a, "TIPOACAO"), "1,2,2");
    EXPECT_EQ(Coluna(a, "UNIDADEMEDIDA"), ",ALUNO,PESSO");
    EXPECT_EQ(dm_.Sumario["QTDACAO"].AsFloat(), 3);
    EXPECT_EQ(verificacoes, 5);  // before the first row and before each of the four rows

    dm_.Sumario["QTDACAO"] = 99.0;
    verificacoes = 0;
    CARREGA_ACOES_CADASTRO(dm_, "CADASTRO", 'A', "04", "2011", conta);
    EXPECT_EQ(Coluna(a, "PROJATIV"), "1002");
    EXPECT_EQ(Coluna(a, "UNIDADEMEDIDA"), "UNIDA");
    EXPECT_EQ(dm_.Sumario["QTDACAO"].AsFloat(), 99);  // the update leaves the count
    EXPECT_EQ(verificacoes, 0);
    CARREGA_ACOES_CADASTRO(dm_, "CADASTRO", 'A', "12", "2011", conta);
    EXPECT_TRUE(a.IsEmpty());

    CARREGA_ACOES_CADASTRO(dm_, "CADASTRO", 'R', "", "", conta);
    EXPECT_EQ(Coluna(a, "PROJATIV"), "2001");
    EXPECT_EQ(dm_.Sumario["QTDACAO"].AsFloat(), 1);

    // A cancel before the second row: the rows loaded so far stay, the count is not set.
    dm_.Sumario["QTDACAO"] = 0.0;
    int chamadas = 0;
    EXPECT_THROW(CARREGA_ACOES_CADASTRO(dm_, "CADASTRO", 'I', "", "",
                                        [&] {
                                            if (++chamadas == 3) throw data::Abort();
                                        }),
                 data::Abort);
    EXPECT_EQ(Coluna(a, "PROJATIV"), "1001");
    EXPECT_EQ(dm_.Sumario["QTDACAO"].AsFloat(), 0);
}

}  // namespace
