// Marking registers for a resend, checked in the database's columns: the client's own registers (one row
// through its look-up, the whole register, remove the selection, remove all) and the registers other entities
// delivered (mark, move to another month, unmark), and the search of the pick dialog, whose column can only
// be one the catalogue lists.
#include <gtest/gtest.h>

#include "incorporation/cenario/CenarioCarga.h"
#include "incorporation/reenvio/MarcaReenvio.h"

using namespace cenario_carga;
using namespace reenvio;

namespace {

const char* kProprios = R"(
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'FORNECEDOR A', '46523015000135');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (11, 'FORNECEDOR B', '12345678909');
INSERT INTO CONTRATOS (CODIGO, OBJETO, VALCON) VALUES ('0001/11', 'LIMPEZA', 100);
INSERT INTO CONTRATOS (CODIGO, OBJETO, VALCON) VALUES ('0002/11', 'VIGILANCIA', 200);
INSERT INTO CADCONV (CONVENIO, ESPECIF, VALOR) VALUES (5, 'OFICINAS', 50);
INSERT INTO CADCONV (CONVENIO, ESPECIF, VALOR) VALUES (6, 'MERENDA', 60);
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('110', 'GERAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('110', '0000', 'GERAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '0001', 'SEM GRUPO');
INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('111110100', 'BANCOS');
INSERT INTO DESCON (EMPRESA, CONTA, RECUR, BALCO_TCE) VALUES (1, '12345', '01', '111110100');
INSERT INTO DESCON (EMPRESA, CONTA, RECUR, BALCO_TCE) VALUES (2, '999', '02', NULL);
INSERT INTO DESDIS (EMPRESA, EXTRA, FICHA) VALUES (1, 'N', 1);
INSERT INTO DESDIS (EMPRESA, EXTRA, FICHA) VALUES (1, 'S', 2);
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, VADEM, DATAE, PRODU) VALUES (1, '1', 'OR', 1, 100, '2011-03-01', 'MATERIAL');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, VADEM, DATAE, PRODU) VALUES (2, '2', 'RD', 1, 100, '2011-03-01', 'DEVOLUCAO');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, VADEM, DATAE, PRODU) VALUES (3, '3', 'OR', 1, 0, '2011-03-01', 'SEM VALOR');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, VADEM, DATAE, PRODU) VALUES (4, '4', 'OR', 2, 100, '2011-03-01', 'EXTRA');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, VADEM, DATAE, PRODU) VALUES (5, '5', 'OR', 3, 100, '2011-03-01', 'SEM FICHA');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, VADEM, DATAE, PRODU) VALUES (6, '6', NULL, 1, 50, '2011-03-02', 'SEM TIPO');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, DESCRICAO, VALOR) VALUES ('0001/11', '2011-02-01', 'PRIMEIRO', 10);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, DESCRICAO, VALOR) VALUES ('0001/11', '2011-03-01', 'SEGUNDO', 20);
INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, DESCRICAO, VALOR) VALUES (5, '2011-02-01', 'A', 1);
INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, DESCRICAO, VALOR) VALUES (5, '2011-03-01', 'B', 2);
)";

// The marked rows of a table: key columns, REENVIO and TIPOREENVIO.
std::string Marcados(Municipio& m, const std::string& tabela, const std::string& chave) {
    return m.Valores("SELECT " + chave + ", REENVIO, TIPOREENVIO FROM " + tabela +
                     " WHERE REENVIO IS NOT NULL OR TIPOREENVIO IS NOT NULL ORDER BY " + chave);
}

using Chave = std::optional<std::vector<fb::Value>>;

}  // namespace

// Each register type marks the one row its look-up picked, with the month number and the status without
// accents; the list of the month shows it with its status and the status bar counts it.
TEST(ReenvioProprio, EachTypeMarksThePickedRow) {
    struct Caso {
        int tipo;
        const char* tabela;
        const char* chave;
        std::vector<fb::Value> valores;
        const char* marcado;
    };
    const Caso casos[] = {
        {0, "DESFOR", "CODIF", {int64_t{10}}, "10|3|ALTERACAO"},
        {1, "CONTRATOS", "CODIGO", {std::string("0001/11")}, "0001/11|3|ALTERACAO"},
        {2, "CADCONV", "CONVENIO", {int64_t{6}}, "6|3|ALTERACAO"},
        {3,
         "VINCODIGO",
         "VINGRUPO, VINCODIGO",
         {std::string("220"), std::string("0001")},
         "220|0001|3|ALTERACAO"},
        {4, "DESCON", "CONTA", {std::string("999")}, "999|3|ALTERACAO"},
        // a commitment the whole-register marking leaves out is marked when picked
        {5, "DESPES", "PKEMP", {int64_t{2}}, "2|3|ALTERACAO"},
        // two amendments of one contract: only the one of that date
        {6,
         "CONTRATOSADITAMENTO",
         "CONTRATO, DTLAN",
         {std::string("0001/11"), fb::Date{2011, 3, 1}},
         "0001/11|01/03/2011|3|ALTERACAO"},
        {7,
         "CADCONVADITAMENTO",
         "CONVENIO, DTLAN",
         {int64_t{5}, fb::Date{2011, 2, 1}},
         "5|01/02/2011|3|ALTERACAO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        Municipio m(kProprios);
        ReenvioProprio r(*m.dm);
        r.RzMes = 2;
        r.COMBOTIPO = c.tipo;
        r.cbTipo = 1;
        r.COMBOTIPOChange();
        EXPECT_EQ(r.StatusBar, "Nenhum Registro Selecionado pra Reenvio");
        int consultas = 0;
        EXPECT_EQ(r.Adicionar([&](const CadastroProprio& tipo) -> Chave {
            ++consultas;
            EXPECT_STREQ(tipo.tabela, c.tabela);
            return c.valores;
        }),
                  Foco::Nenhum);
        EXPECT_EQ(consultas, 1);
        EXPECT_EQ(Marcados(m, c.tabela, c.chave), c.marcado);
        ASSERT_TRUE(r.cdsQuery.Active());
        EXPECT_EQ(r.cdsQuery.RecordCount(), 1);
        EXPECT_EQ(r.cdsQuery["STATUS"].AsString(), "ALTERACAO");
        EXPECT_EQ(r.StatusBar, "1 Registro Selecionado para Reenvio");

        // Cancelling the look-up marks nothing more.
        r.cbTipo = 0;
        r.Adicionar([](const CadastroProprio&) -> Chave { return std::nullopt; });
        EXPECT_EQ(Marcados(m, c.tabela, c.chave), c.marcado);
        EXPECT_TRUE(m.tela.shown.empty());
    }
}

// The whole register, after the question: "No" marks nothing; "Yes" marks every row, overwriting earlier
// marks, but of the commitments only those the monthly file sends.
TEST(ReenvioProprio, TheWholeRegisterAfterTheQuestion) {
    Municipio m(kProprios);
    m.Executa("UPDATE DESFOR SET REENVIO = '7', TIPOREENVIO = 'ALTERACAO' WHERE CODIF = 11;");
    ReenvioProprio r(*m.dm);
    r.RzMes = 3;
    r.cbTipo = 0;
    r.CkAdiciona = true;
    auto semConsulta = [](const CadastroProprio&) -> Chave {
        ADD_FAILURE() << "no look-up when the whole register is marked";
        return std::nullopt;
    };

    r.COMBOTIPO = 5;
    m.tela.answers = {ui::No};
    r.Adicionar(semConsulta);
    EXPECT_EQ(m.tela.Last().title, "Atenção");
    EXPECT_EQ(m.tela.Last().text,
              "Deseja adicionar todo o cadastro de Histórico de Empenho com o status INCLUSÃO?");
    EXPECT_EQ(Marcados(m, "DESPES", "PKEMP"), "");
    m.tela.answers = {ui::Yes};
    r.Adicionar(semConsulta);
    EXPECT_EQ(Marcados(m, "DESPES", "PKEMP"), "1|4|INCLUSAO,6|4|INCLUSAO");
    EXPECT_EQ(r.StatusBar, "2 Registros Selecionados para Reenvio");

    r.COMBOTIPO = 0;
    m.tela.answers = {ui::Yes};
    r.Adicionar(semConsulta);
    EXPECT_EQ(Marcados(m, "DESFOR", "CODIF"), "10|4|INCLUSAO,11|4|INCLUSAO");
    EXPECT_EQ(Marcados(m, "CONTRATOS", "CODIGO"), "");
}

// "Remover": "&Cancelar" changes nothing; "Remover &Seleção" unmarks the current row of the list; "Remover
// Todos" unmarks every row of the register, whatever its month; on an empty list nothing changes.
TEST(ReenvioProprio, RemoveTheSelectionOrTheWholeRegister) {
    Municipio m(kProprios);
    m.Executa(R"(
UPDATE CONTRATOSADITAMENTO SET REENVIO = '3', TIPOREENVIO = 'INCLUSAO';
UPDATE CADCONV SET REENVIO = '3', TIPOREENVIO = 'INCLUSAO' WHERE CONVENIO = 5;
UPDATE CADCONV SET REENVIO = '4', TIPOREENVIO = 'ALTERACAO' WHERE CONVENIO = 6;
)");
    ReenvioProprio r(*m.dm);
    r.RzMes = 2;
    r.COMBOTIPO = 6;
    r.COMBOTIPOChange();
    ASSERT_EQ(r.cdsQuery.RecordCount(), 2);

    m.tela.answers = {ui::Cancel};
    r.Remover();
    const ui::Message& caixa = m.tela.Last();
    EXPECT_EQ(caixa.title, "Vivado 2010");
    size_t caracteres = 0;
    for (unsigned char ch : caixa.text) caracteres += (ch & 0xC0) != 0x80;
    EXPECT_EQ(caracteres, 75u);
    EXPECT_EQ(caixa.buttonTexts.size(), 3u);
    EXPECT_EQ(Marcados(m, "CONTRATOSADITAMENTO", "CONTRATO, DTLAN"),
              "0001/11|01/02/2011|3|INCLUSAO,0001/11|01/03/2011|3|INCLUSAO");

    ASSERT_TRUE(r.cdsQuery.Locate("DTLAN", {fb::Date{2011, 3, 1}}));
    m.tela.answers = {ui::No};
    r.Remover();
    EXPECT_EQ(Marcados(m, "CONTRATOSADITAMENTO", "CONTRATO, DTLAN"), "0001/11|01/02/2011|3|INCLUSAO");
    EXPECT_EQ(r.StatusBar, "1 Registro Selecionado para Reenvio");

    r.COMBOTIPO = 2;
    r.COMBOTIPOChange();
    m.tela.answers = {ui::Yes};
    r.Remover();
    EXPECT_EQ(Marcados(m, "CADCONV", "CONVENIO"), "");
    EXPECT_EQ(r.StatusBar, "Nenhum Registro Selecionado pra Reenvio");

    // April's mark stays when March's list is empty, whichever button is pressed.
    m.Executa("UPDATE CADCONV SET REENVIO = '4', TIPOREENVIO = 'ALTERACAO' WHERE CONVENIO = 6;");
    for (ui::Button b : {ui::Yes, ui::No}) {
        m.tela.answers = {b};
        r.Remover();
        EXPECT_EQ(Marcados(m, "CADCONV", "CONVENIO"), "6|4|ALTERACAO");
    }
}

// The checks of "Adicionar" and "Remover", each with its message and the control that gets the focus.
TEST(ReenvioProprio, ChecksBeforeMarking) {
    Municipio m(kProprios);
    ReenvioProprio r(*m.dm);
    auto nunca = [](const CadastroProprio&) -> Chave {
        ADD_FAILURE();
        return std::nullopt;
    };
    EXPECT_EQ(r.Adicionar(nunca), Foco::Mes);
    EXPECT_EQ(m.tela.Last().text, "Selecione um Mês de Referência antes de adicionar um registro!");
    r.RzMes = 0;
    EXPECT_EQ(r.Adicionar(nunca), Foco::Tipo);
    EXPECT_EQ(m.tela.Last().text, "Selecione um Tipo de Cadastro antes de adicionar um registro!");
    r.COMBOTIPO = 0;
    EXPECT_EQ(r.Adicionar(nunca), Foco::Tipo);
    EXPECT_EQ(m.tela.Last().text, "Selecione o Status do Reenvio antes de adicionar um registro!");
    r.COMBOTIPO = -1;
    EXPECT_EQ(r.Remover(), Foco::Tipo);
    EXPECT_EQ(m.tela.Last().text, "Selecione um Tipo de Cadastro Antes de Adicionar um Registro!");
    EXPECT_EQ(Marcados(m, "DESFOR", "CODIF"), "");
}

namespace {

const char* kCarregados = R"(
INSERT INTO ADP_CAD_ADCONVENIO (CODIGO, ENTIDADE_ZUNT, MES, EXERC, NUMEROTERMO, DESCRICAOALTERACAO)
  VALUES (101, 3, '03', '2011', '1', 'PRORROGACAO');
INSERT INTO ADP_CAD_ADCONVENIO (CODIGO, ENTIDADE_ZUNT, MES, EXERC, NUMEROTERMO, DESCRICAOALTERACAO)
  VALUES (102, 4, '02', '2011', '2', 'ACRESCIMO');
INSERT INTO ADP_CAD_ADCONTRATO (CODIGO, ENTIDADE_ZUNT, MES, EXERC, NUMEROTERMO) VALUES (201, 3, '03', '2011', '9');
INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_ZUNT, MES, EXERC, TIPO, NUMERO, NOME)
  VALUES (301, 3, '03', '2011', '05', '123', 'ASSOCIAÇÃO DE MORADORES');
INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_ZUNT, MES, EXERC, TIPO, NUMERO, NOME)
  VALUES (302, 4, '01', '2011', '05', '456', 'CAIXA D''ÁGUA');
INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_ZUNT, MES, EXERC, TIPO, NUMERO, NOME, REENVIO)
  VALUES (303, 3, '02', '2010', '06', '789', 'CLUBE', '05');
)";

}  // namespace

// Loaded registers of any entity: "Encerramento" stores "13"; marking again moves the row to the other month;
// "Remover" unmarks the list's current row and does nothing on an empty list.
TEST(ReenvioCarregado, MarkMoveAndUnmark) {
    Municipio m(kCarregados);
    ReenvioCarregado r(*m.dm);
    EXPECT_EQ(r.ConfereAdicionar(), Foco::Mes);
    EXPECT_EQ(m.tela.Last().text, "Selecione um Mês de Referência Antes de Adicionar um Registro!");
    r.RzMes = 12;
    EXPECT_EQ(r.ConfereAdicionar(), Foco::Tipo);
    EXPECT_EQ(m.tela.Last().text, "Selecione um Tipo de Cadastro Antes de Adicionar um Registro!");
    r.COMBOTIPO = 8;
    r.COMBOTIPOChange();
    EXPECT_EQ(r.TABELA, "ADP_CAD_ADCONVENIO");
    EXPECT_EQ(r.ConfereAdicionar(), Foco::Nenhum);
    r.Marca(102);
    r.Atualiza();
    EXPECT_EQ(m.Valores("SELECT CODIGO, REENVIO FROM ADP_CAD_ADCONVENIO ORDER BY CODIGO"),
              "101|<NULL>,102|13");
    ASSERT_EQ(r.CdsAux.RecordCount(), 1);
    EXPECT_EQ(r.CdsAux["CODIGO"].AsInteger(), 102);

    r.RzMes = 2;
    r.COMBOTIPOChange();
    r.Marca(102);
    r.Atualiza();
    EXPECT_EQ(m.Valores("SELECT CODIGO, REENVIO FROM ADP_CAD_ADCONVENIO ORDER BY CODIGO"),
              "101|<NULL>,102|03");
    EXPECT_EQ(r.CdsAux.RecordCount(), 1);

    r.COMBOTIPO = 7;
    r.COMBOTIPOChange();
    EXPECT_EQ(r.TABELA, "ADP_CAD_ADCONTRATO");
    EXPECT_TRUE(r.CdsAux.IsEmpty());
    size_t mensagens = m.tela.shown.size();
    r.Remover();
    EXPECT_EQ(m.tela.shown.size(), mensagens);
    r.Marca(201);
    r.Atualiza();
    EXPECT_EQ(m.Valores("SELECT REENVIO FROM ADP_CAD_ADCONTRATO"), "03");

    r.COMBOTIPO = 8;
    r.COMBOTIPOChange();
    r.Remover();
    EXPECT_EQ(m.Valores("SELECT CODIGO, REENVIO FROM ADP_CAD_ADCONVENIO ORDER BY CODIGO"),
              "101|<NULL>,102|<NULL>");
    EXPECT_TRUE(r.CdsAux.IsEmpty());
    EXPECT_EQ(m.Valores("SELECT REENVIO FROM ADP_CAD_ADCONTRATO"), "03");
}

// The search column is one of the catalogue's, quoted; anything else lists every row, as the empty item does.
// The text is bound, quotes and all.
TEST(PesquisaAdpCad, TheColumnComesFromTheCatalogueAndTheTextIsBound) {
    Municipio m(kCarregados);
    PesquisaAdpCad p(*m.dm, "ADP_CAD_GENERICA");
    EXPECT_EQ(p.Campos(),
              (std::vector<std::string>{"", "CODIGO", "ENTIDADE_ZUNT", "NOME", "NUMERO", "TIPO"}));
    data::DataSet ds("CdsPesquisa", &m.dm->Conexao);
    auto codigos = [&] {
        std::string r;
        for (ds.First(); !ds.Eof(); ds.Next()) r += (r.empty() ? "" : ",") + ds["CODIGO"].AsString();
        return r;
    };
    struct Caso {
        const char* campo;
        const char* texto;
        const char* codigos;
    };
    for (const Caso& c : {
             Caso{"NOME", "MORA", "301"},
             Caso{"NOME", "D'ÁGUA", "302"},
             Caso{"NOME", "' OR '1'='1", ""},
             Caso{"NUMERO", "8", "303"},
             Caso{"CODIGO", "30", "303,302,301"},
             Caso{"NOME", "   ", "303,302,301"},
             Caso{"", "CLUBE", "303,302,301"},
             Caso{"REENVIO", "05", "303,302,301"},
             Caso{"NOME\" IS NOT NULL OR \"NOME", "zzz", "303,302,301"},
             Caso{"1=1) OR (1", "zzz", "303,302,301"},
         }) {
        p.Localizar(ds, c.campo, c.texto);
        EXPECT_EQ(codigos(), c.codigos) << c.campo << " / " << c.texto;
    }
}
