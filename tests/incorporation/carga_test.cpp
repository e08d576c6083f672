// Loading another entity's file on a fixture municipality: each kind and the closing months, the
// previous-exercise mode, the refusals and failures that must leave the database as it was, the delete of one
// kind, and the loader's own transaction.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "incorporation/cenario/CenarioCarga.h"

namespace fs = std::filesystem;
using namespace cenario_carga;
using Resultado = CarregaXml::Resultado;

namespace {

bool Contem(const std::vector<std::string>& mensagens, const std::string& texto) {
    for (const auto& m : mensagens)
        if (m.find(texto) != std::string::npos) return true;
    return false;
}

std::string Conteudo(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Rows of other entities and of the city hall that a load or a delete of the foundation's March must leave
// alone: its February, the city hall's March, a Cadastros row of 2010.
const char* kVizinhos = R"(
INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('3', '02', '2011', 'CORRENTE');
INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('1', '03', '2011', 'CORRENTE');
INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, SALDOINICIAL)
  VALUES (0, 3, 12345, '02', '2011', '111110100', 10.5);
INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, SALDOINICIAL)
  VALUES (0, 1, 100, '03', '2011', '111110100', 20.25);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL) VALUES (3, 1, '111110100', 7);
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, MES, EXERC, FIXO, VARIAVEL) VALUES (0, 3, '03', '2010', 1, 1);
)";

}  // namespace

// Each kind loads its records into its tables, registers the month and says so; the closing months' roots
// carry "_13" and "_14" and the month comes from the header.
TEST(CargaXml, EachKindLoadsItsRecordsAndRegistersTheMonth) {
    struct Caso {
        const char* nome;
        int tipo, mes;
        std::string (*grava)(Municipio&);
        std::vector<std::pair<std::string, std::string>> contagens;  // query, expected
        const char* descritor;
    };
    const Caso casos[] = {
        {"Cadastros de março",
         0,
         3,
         [](Municipio& m) {
             TXMLDocument doc;
             CADASTROS(doc);
             return Grava(m, doc, "CadastrosContabeis_2011_MARCO.xml", 3);
         },
         {{"SELECT COUNT(*) FROM ADP_CAD_APLICACAO WHERE ENTIDADE_ZUNT = 3", "2"},
          {"SELECT COUNT(*) FROM ADP_CAD_BANCARIO WHERE ENTIDADE_ZUNT = 3", "2"},
          {"SELECT COUNT(*) FROM ADP_CAD_FORNECEDOR WHERE ENTIDADE_ZUNT = 3", "2"},
          {"SELECT COUNT(*) FROM ADP_CAD_GENERICA WHERE ENTIDADE_ZUNT = 3", "1"},
          {"SELECT COUNT(*) FROM ADP_CAD_HISTORICO WHERE ENTIDADE_ZUNT = 3", "2"},
          {"SELECT COUNT(*) FROM ADP_CAD_CONVENIOINICIAL WHERE ENTIDADE_ZUNT = 3", "1"},
          {"SELECT COUNT(*) FROM ADP_CAD_CONTRATOINICIAL WHERE ENTIDADE_ZUNT = 3", "1"},
          {"SELECT COUNT(*) FROM ADP_CAD_ADCONVENIO WHERE ENTIDADE_ZUNT = 3", "1"},
          {"SELECT COUNT(*) FROM ADP_CAD_ADCONTRATO WHERE ENTIDADE_ZUNT = 3", "1"}},
         "3|03|2011|CADASTRO"},
        {"Contas Contábeis do 13º",
         1,
         13,
         [](Municipio& m) {
             TXMLDocument doc;
             CONTAS_CONTABEIS(doc, 13, 5);
             return Grava(m, doc, "balancete_13.xml", 13);
         },
         {{"SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE UG = 3 AND MES = 13", "5"}},
         "3|13|2011|CONTABIL"},
        {"Contas Correntes do 14º",
         2,
         14,
         [](Municipio& m) {
             TXMLDocument doc;
             CONTAS_CORRENTES(doc, 14, 2);
             return Grava(m, doc, "correntes_14.xml", 14);
         },
         {{"SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_ZUNT = 3 AND MES = '14'", "2"},
          {"SELECT COUNT(*) FROM ADP_CCR_CROTRANPREV WHERE ENTIDADE_ZUNT = 3 AND MES = '14'", "2"},
          {"SELECT COUNT(*) FROM ADP_CCR_ANTECRECEITA WHERE ENTIDADE_ZUNT = 3 AND MES = '14'", "2"}},
         "3|14|2011|CORRENTE"},
        {"Contas Correntes de março",
         2,
         3,
         [](Municipio& m) {
             TXMLDocument doc;
             CONTAS_CORRENTES(doc, 3, 1);
             return Grava(m, doc, "correntes_03.xml", 3);
         },
         {{"SELECT COUNT(*) FROM ADP_CCR_EMISSAOEMPENHO WHERE ENTIDADE_ZUNT = 3 AND MES = '03'", "1"}},
         "3|03|2011|CORRENTE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Municipio m;
        std::string arquivo = c.grava(m);
        std::string bytes = Conteudo(arquivo);
        Municipio::Escolha e;
        e.tipo = c.tipo;
        e.mes = c.mes;
        e.arquivo = arquivo;
        EXPECT_EQ(m.Carrega(e), Resultado::Concluido) << ::testing::PrintToString(m.Mensagens());
        EXPECT_EQ(m.Mensagens().back(), "Registros do XML Gravados com Sucesso!!!");
        for (const auto& [sql, esperado] : c.contagens) EXPECT_EQ(m.Valores(sql), esperado) << sql;
        EXPECT_EQ(m.Valores("SELECT TRIM(ENTIDADE_ZUNT), MES, EXERC, TIPO FROM DESCRITOR"), c.descritor);
        EXPECT_FALSE(m.dm->Conexao.InTransaction());
        // The file is read, never rewritten.
        EXPECT_EQ(Conteudo(arquivo), bytes);
    }
}
