// The resend windows: the entity resend window's entity edit, run and buttons; the marking of loaded
// registers through the pick dialog; the own-register window with the shell's look-up dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

#include "common/qt/PainelLogGeracao.h"
#include "dialogs/TFrmPesquisa.h"
#include "fixtures/AplicacaoQt.h"
#include "incorporation/qt/TFrmCarregaXML.h"
#include "incorporation/reenvio/CenarioReenvio.h"
#include "incorporation/reenvio/qt/TFrmAdpCad.h"
#include "incorporation/reenvio/qt/TFrmReenvioEntidade.h"
#include "incorporation/reenvio/qt/TFrmRelacionaReenvio.h"
#include "incorporation/reenvio/qt/TfrmReenvio.h"

namespace fs = std::filesystem;
using namespace cenario_carga;
using namespace cenario_reenvio;

namespace {

QApplication& App() { return fixtures::App("reenvio_janela_test"); }

std::string T(const QString& s) { return s.toStdString(); }

// Runs `acao` on the modal dialog the next click opens, then closes it as `acao` decides.
template <class Dialogo>
void NoDialogo(QObject* contexto, std::function<void(Dialogo&)> acao) {
    QTimer::singleShot(0, contexto, [acao] {
        auto* d = dynamic_cast<Dialogo*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        acao(*d);
    });
}

}  // namespace

// The entity typed is checked against the entities offered (an unknown one opens the look-up, which fills
// the entity), the run writes the file and shows its log, and the buttons open the loader in register-resend
// mode and the marking of loaded registers.
TEST(JanelaReenvioEntidade, EntityRunAndButtons) {
    App();
    Municipio m(kMarcados);
    std::string saida = (m.inst.Dir().Path() / "saida").string() + "/";
    fs::create_directories(saida);
    EscreveIni(m, saida);
    TFrmReenvioEntidade w(*m.dm);
    w.show();
    EXPECT_EQ(T(w.windowTitle()), "Gerador XML Audesp (Vrs: " + VERSAO_EXE() + ")");
    EXPECT_EQ(w.RzMes->count(), 13);
    EXPECT_EQ(T(w.RzMes->itemText(12)), "13º Encerramento ");

    NoDialogo<TFrmPesquisaEmpresa>(&w, [](TFrmPesquisaEmpresa& d) {
        ASSERT_EQ(d.Cds.RecordCount(), 1);  // only the foundation is offered
        d.accept();
    });
    w.editempresa->setText("9");
    w.editempresaExit();
    EXPECT_EQ(T(w.editempresa->text()), "3");
    EXPECT_EQ(T(w.labelempresa->text()), "3 FUNDAÇÃO CULTURAL");

    w.RzMes->setCurrentIndex(2);
    EXPECT_EQ(w.btngerarClick(), reenvio::ReenvioEntidade::Resultado::Gerado);
    EXPECT_TRUE(fs::exists(saida + "CadastrosContabeis_A_Reenvio_entidade_zunt_3_2011_Março.XML"));
    ASSERT_EQ(w.Log().lstArqs->topLevelItemCount(), 10);
    EXPECT_EQ(T(w.Log().lstArqs->topLevelItem(3)->text(1)), "3");
    EXPECT_EQ(T(w.Log().lstArqs->topLevelItem(3)->text(2)), "CredorFornecedorDevedor");

    std::string modo;
    NoDialogo<TFrmCarregaXML>(&w, [&modo](TFrmCarregaXML& d) {
        modo = d.Carga().CADASTRO;
        d.reject();
    });
    w.RzBitBtn2->click();
    EXPECT_EQ(modo, "S");
    bool relaciona = false;
    NoDialogo<TFrmRelacionaReenvio>(&w, [&relaciona](TFrmRelacionaReenvio& d) {
        relaciona = true;
        d.reject();
    });
    w.RzBitBtn3->click();
    EXPECT_TRUE(relaciona);
}

// "Adicionar" searches the table in the pick dialog and marks the confirmed row; "Fechar" marks nothing;
// "Remover" unmarks the selected row. The grid paints the rows in the two alternating colours.
TEST(JanelaRelacionaReenvio, PickSearchMarkAndRemove) {
    App();
    Municipio m(R"(
INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_ZUNT, MES, EXERC, TIPO, NUMERO, NOME)
  VALUES (301, 3, '03', '2011', '05', '123', 'ASSOCIAÇÃO DE MORADORES');
INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_ZUNT, MES, EXERC, TIPO, NUMERO, NOME)
  VALUES (302, 4, '01', '2011', '05', '456', 'CLUBE');
INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_ZUNT, MES, EXERC, TIPO, NUMERO, NOME, REENVIO)
  VALUES (303, 4, '01', '2011', '05', '789', 'IGREJA', '03');
)");
    TFrmRelacionaReenvio w(*m.dm);
    w.show();
    EXPECT_EQ(T(w.windowTitle()), "Relaciona Registros para Reenvio");
    w.RzMes->setCurrentIndex(2);
    w.COMBOTIPO->setCurrentIndex(1);
    ASSERT_EQ(w.wwDBGrid1->rowCount(), 1);

    int mostrados = 0;
    w.MostraPesquisa = [&](TFrmAdpCad& d) {
        ++mostrados;
        EXPECT_EQ(T(d.windowTitle()), "FrmAdpCad");
        EXPECT_EQ(d.DBGrid1->rowCount(), 3);
        EXPECT_EQ(d.DBGrid1->item(0, 0)->background().color(), QColor(239, 239, 230));
        EXPECT_EQ(d.DBGrid1->item(1, 0)->background().color(), QColor(247, 247, 239));
        EXPECT_EQ(d.DBGrid1->palette().color(QPalette::Highlight), QColor(247, 222, 156));
        d.RzCampo->setCurrentText("NOME");
        d.Edit1->setText("MORA");
        d.RzBitBtn3->click();
        EXPECT_EQ(d.DBGrid1->rowCount(), 1);
        d.DBGrid1->setCurrentCell(0, 0);
        d.BtnConfirmar->click();
        return d.result();
    };
    w.RzBitBtn3->click();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(m.Valores("SELECT CODIGO, REENVIO FROM ADP_CAD_GENERICA ORDER BY CODIGO"),
              "301|03,302|<NULL>,303|03");
    EXPECT_EQ(w.wwDBGrid1->rowCount(), 2);

    w.MostraPesquisa = [](TFrmAdpCad& d) {
        d.BtnFechar->click();
        return d.result();
    };
    w.RzBitBtn3->click();
    EXPECT_EQ(m.Valores("SELECT COUNT(*) FROM ADP_CAD_GENERICA WHERE REENVIO IS NOT NULL"), "2");

    w.wwDBGrid1->setCurrentCell(1, 0);
    std::string selecionado = T(w.wwDBGrid1->item(1, 0)->text());
    w.RzBitBtn1->click();
    EXPECT_EQ(m.Valores("SELECT COUNT(*) FROM ADP_CAD_GENERICA WHERE REENVIO IS NOT NULL AND CODIGO = " +
                        selecionado),
              "0");
    EXPECT_EQ(w.wwDBGrid1->rowCount(), 1);
}

// The own-register window picks the row in the shell's look-up dialogs (the supplier's code, an amendment's
// contract and date) and shows the count in its status bar.
TEST(JanelaReenvio, MarksThroughTheLookUpDialogs) {
    App();
    Municipio m(R"(
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'FORNECEDOR A', '46523015000135');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (11, 'FORNECEDOR B', '12345678909');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, DESCRICAO, VALOR) VALUES ('0001/11', '2011-02-01', 'PRIMEIRO', 10);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, DESCRICAO, VALOR) VALUES ('0001/11', '2011-03-01', 'SEGUNDO', 20);
)");
    TfrmReenvio w(*m.dm);
    w.show();
    EXPECT_EQ(T(w.windowTitle()), "..:: Acerta Cadastros para Reenvio ::..");
    w.RzMes->setCurrentIndex(2);
    w.COMBOTIPO->setCurrentIndex(0);
    w.cbTipo->setCurrentIndex(1);
    EXPECT_EQ(T(w.StatusBar1->currentMessage()), "Nenhum Registro Selecionado pra Reenvio");

    NoDialogo<TFrmPesqFornecedor>(&w, [](TFrmPesqFornecedor& d) {
        d.Seleciona(1);
        d.accept();
    });
    w.RzBitBtn3->click();
    EXPECT_EQ(m.Valores("SELECT CODIF, REENVIO, TIPOREENVIO FROM DESFOR WHERE REENVIO IS NOT NULL"),
              "11|3|ALTERACAO");
    EXPECT_EQ(T(w.StatusBar1->currentMessage()), "1 Registro Selecionado para Reenvio");
    EXPECT_EQ(w.wwDBGrid1->rowCount(), 1);

    w.COMBOTIPO->setCurrentIndex(6);
    NoDialogo<TFrmLocalizaContratoAditamento>(&w, [](TFrmLocalizaContratoAditamento& d) {
        ASSERT_TRUE(d.Cds.Locate("DTLAN", {fb::Date{2011, 3, 1}}));
        d.accept();
    });
    w.RzBitBtn3->click();
    EXPECT_EQ(m.Valores("SELECT DTLAN, REENVIO FROM CONTRATOSADITAMENTO ORDER BY DTLAN"),
              "01/02/2011|<NULL>,01/03/2011|3");

    // Cancelling the look-up marks nothing.
    NoDialogo<TFrmLocalizaContratoAditamento>(&w, [](TFrmLocalizaContratoAditamento& d) { d.reject(); });
    w.RzBitBtn3->click();
    EXPECT_EQ(m.Valores("SELECT COUNT(*) FROM CONTRATOSADITAMENTO WHERE REENVIO IS NOT NULL"), "1");
}
