// The resend marks of the planning registers on the scenario: the checks of "Adicionar" and "Remover", marks
// set through each chooser and for a whole register, marks removed one by one and all at once, the list and
// its count, and a Cadastro Planejamento resend that sends what was marked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <filesystem>

#include "app/Cenario.h"
#include "database/TDM.h"
#include "dialogs/TFrmCadLegis.h"
#include "dialogs/TFrmCadPlanej.h"
#include "dialogs/TFrmPesqPlanejamento.h"
#include "dialogs/TGrade.h"
#include "planning/comum/Cenario.h"
#include "planning/comum/Execucao.h"
#include "planning/janela/SuiteJanela.h"
#include "platform/ui/UserInterface.h"

using namespace cenario_planejamento;
namespace fs = std::filesystem;

namespace {

class ReenvioPlano : public SuitePlanejamentoJanela<> {
  protected:
    static void SetUpTestSuite() {
        SuitePlanejamentoJanela::SetUpTestSuite();
        // A registered program that the plan does not use.
        inst_->Executa(
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, TIPO) VALUES ('0070', 'FORA DO PLANO', 'P');");
    }
    void TearDown() override {
        // The marks as the scenario has them.
        inst_->Executa(
            "UPDATE TABPROGRAMA SET REENVIO = NULL, TIPOREENVIO = NULL;\n"
            "UPDATE TABPROGRAMA SET REENVIO = 'S', TIPOREENVIO = 'I' WHERE PROGRAMA = '0010';\n"
            "UPDATE TABPROJATIV SET REENVIO = NULL, TIPOREENVIO = NULL;\n"
            "UPDATE TABPROJATIV SET REENVIO = 'S', TIPOREENVIO = 'I' WHERE PROJATIV = '2001';\n"
            "UPDATE LEGIS_AUDESP SET REENVIO = NULL, TIPOREENVIO = NULL;\n"
            "UPDATE LEGIS_AUDESP SET REENVIO = 'S', TIPOREENVIO = 'I' WHERE NUMERO IN ('15', '7');\n");
    }
    static std::string Marcados(const char* tabela, const char* chave) {
        return inst_->Valor(std::string("SELECT LIST(") + chave +
                            " || ':' || TIPOREENVIO, ',') FROM (SELECT * FROM " + tabela +
                            " WHERE REENVIO = 'S' ORDER BY " + chave + ")");
    }
    static void Escolhe(TFrmCadPlanej& d, int cadastro) {
        d.COMBOTIPO->setCurrentIndex(cadastro);
        d.COMBOTIPOChange();
    }
    static std::string Status(TFrmCadPlanej& d) { return d.StatusBar1->currentMessage().toStdString(); }
    // The list's row whose first column is `codigo` becomes the current one.
    static void Seleciona(TFrmCadPlanej& d, const std::string& codigo) {
        for (int i = 0; i < d.DBGrid1->rowCount(); ++i)
            if (d.DBGrid1->item(i, 0)->text().toStdString() == codigo ||
                d.DBGrid1->item(i, 2)->text().toStdString() == codigo) {
                d.DBGrid1->setCurrentCell(i, 1);
                d.DBGrid1->PosicionaDataSet(i);
                return;
            }
        ADD_FAILURE() << "no row " << codigo;
    }
};

TEST_F(ReenvioPlano, NothingWithoutARegister) {
    TFrmCadPlanej d(dm_);
    EXPECT_EQ(d.windowTitle().toStdString(), "Acerto do Cadastro de Planejamento");
    EXPECT_FALSE(d.cbTipo->isVisibleTo(&d));
    d.RzBitBtn3->click();
    d.RzBitBtn1->click();
    ASSERT_EQ(tela_.shown.size(), 2u);
    EXPECT_EQ(tela_.shown[0].text, "Selecione um Tipo de Cadastro antes de adicionar um registro!");
    EXPECT_EQ(tela_.shown[1].text, "Selecione um Tipo de Cadastro Antes de Adicionar um Registro!");
    EXPECT_EQ(Marcados("TABPROGRAMA", "PROGRAMA"), "0010:I");
}

TEST_F(ReenvioPlano, ProgramsMarkedThroughTheLookUpAndRemoved) {
    TFrmCadPlanej d(dm_);
    d.show();
    Escolhe(d, REENVIO_PROGRAMAS);
    EXPECT_EQ(d.cbTipo->currentText().toStdString(), "INCLUSÃO");
    EXPECT_EQ(Status(d), "1 Registro Selecionado para Reenvio");

    // The look-up, searched and confirmed: its current row is marked as an inclusion.
    d.Exibe = [](QDialog& dlg) {
        auto& p = dynamic_cast<TFrmPesqPrograma&>(dlg);
        p.show();
        p.EdtCampo->setText("0040");
        p.btnlocClick();
        return true;
    };
    d.RzBitBtn3->click();
    EXPECT_EQ(Marcados("TABPROGRAMA", "PROGRAMA"), "0010:I,0040:I");
    EXPECT_EQ(Status(d), "2 Registros Selecionados para Reenvio");
    // Cancelled, or confirmed on an empty search: nothing.
    d.Exibe = [](QDialog&) { return false; };
    d.RzBitBtn3->click();
    d.Exibe = [](QDialog& dlg) {
        auto& p = dynamic_cast<TFrmPesqPrograma&>(dlg);
        p.EdtCampo->setText("9999");
        p.btnlocClick();
        return true;
    };
    d.RzBitBtn3->click();
    EXPECT_EQ(Marcados("TABPROGRAMA", "PROGRAMA"), "0010:I,0040:I");

    // "Remover &Seleção" unmarks the selected row; "&Cancelar" nothing.
    Seleciona(d, "0040");
    tela_.answers = {ui::Cancel};
    d.RzBitBtn1->click();
    EXPECT_EQ(Marcados("TABPROGRAMA", "PROGRAMA"), "0010:I,0040:I");
    const ui::Message& m = tela_.Last();
    EXPECT_EQ(m.title, "Vivado 2010");
    EXPECT_EQ(m.text, "Selecione uma das opções..." + std::string(56, ' '));
    ASSERT_EQ(m.buttonTexts.size(), 3u);
    EXPECT_EQ(m.buttonTexts[0].second, "Remover &Seleção");
    EXPECT_EQ(m.buttonTexts[1].second, "Remover &Todos");
    EXPECT_EQ(m.buttonTexts[2].second, "&Cancelar");
    Seleciona(d, "0040");
    tela_.answers = {ui::Yes};
    d.RzBitBtn1->click();
    EXPECT_EQ(Marcados("TABPROGRAMA", "PROGRAMA"), "0010:I");
    EXPECT_EQ(Status(d), "1 Registro Selecionado para Reenvio");
}

TEST_F(ReenvioPlano, AWholeRegisterMarkedAndUnmarked) {
    TFrmCadPlanej d(dm_);
    d.show();
    Escolhe(d, REENVIO_PROGRAMAS);
    d.CkAdiciona->setChecked(true);
    tela_.answers = {ui::No};
    d.RzBitBtn3->click();
    EXPECT_EQ(tela_.Last().text, "Deseja adicionar todo o cadastro de Programas com o status INCLUSÃO?");
    EXPECT_EQ(tela_.Last().title, "Atenção");
    EXPECT_EQ(Marcados("TABPROGRAMA", "PROGRAMA"), "0010:I");
    tela_.answers = {ui::Yes};
    d.RzBitBtn3->click();
    // Every register row, also the one the plan does not use; the list shows the plan's only.
    EXPECT_EQ(Marcados("TABPROGRAMA", "PROGRAMA"), "0010:I,0020:I,0030:I,0040:I,0060:I,0070:I");
    EXPECT_EQ(Status(d), "5 Registros Selecionados para Reenvio");

    // "Remover &Todos" clears the whole register, the rows not listed too.
    Seleciona(d, "0020");
    tela_.answers = {ui::No};
    d.RzBitBtn1->click();
    EXPECT_EQ(Marcados("TABPROGRAMA", "PROGRAMA"), "<NULL>");
    EXPECT_EQ(Status(d), "Nenhum Registro Selecionado pra Reenvio");
    // With an empty list it needs a current row: the other registers keep their marks.
    tela_.answers = {ui::No};
    d.RzBitBtn1->click();
    EXPECT_EQ(Marcados("TABPROJATIV", "PROJATIV"), "2001:I");

    Escolhe(d, REENVIO_ACOES);
    EXPECT_EQ(Status(d), "1 Registro Selecionado para Reenvio");
    tela_.answers = {ui::Yes};
    d.RzBitBtn3->click();
    EXPECT_EQ(tela_.Last().text, "Deseja adicionar todo o cadastro de Ações com o status INCLUSÃO?");
    EXPECT_EQ(Status(d), "6 Registros Selecionados para Reenvio");
}

TEST_F(ReenvioPlano, MarksTakenByTheRegisterResend) {
    TFrmCadPlanej d(dm_);
    d.show();
    // A decree chosen in the legislation editor.
    Escolhe(d, REENVIO_LEGISLACAO);
    EXPECT_EQ(Status(d), "2 Registros Selecionados para Reenvio");
    d.Exibe = [](QDialog& dlg) {
        auto& e = dynamic_cast<TFrmCadLegis&>(dlg);
        e.show();
        data::DataSet& l = e.Cad.cdslegis;
        for (l.First(); !l.Eof() && l["NUMERO"].AsString() != "8"; l.Next()) {
        }
        return true;
    };
    d.RzBitBtn3->click();
    EXPECT_EQ(Marcados("LEGIS_AUDESP", "NUMERO"), "15:I,7:I,8:I");
    // The budget law unmarked.
    Seleciona(d, "15");
    tela_.answers = {ui::Yes};
    d.RzBitBtn1->click();
    EXPECT_EQ(Marcados("LEGIS_AUDESP", "NUMERO"), "7:I,8:I");
    // Program 0040 instead of 0010.
    Escolhe(d, REENVIO_PROGRAMAS);
    Seleciona(d, "0010");
    tela_.answers = {ui::Yes};
    d.RzBitBtn1->click();
    d.Exibe = [](QDialog& dlg) {
        auto& p = dynamic_cast<TFrmPesqPrograma&>(dlg);
        p.EdtCampo->setText("0040");
        p.btnlocClick();
        return true;
    };
    d.RzBitBtn3->click();

    LimpaSaida(*inst_);
    Execucao e(*inst_);
    e.Gera(0, -1, {ITEM_REENVIO});
    const std::string xml = LeArquivo(inst_->Saida() + "AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML");
    EXPECT_NE(xml.find("<NumeroPrograma>0040</NumeroPrograma>"), std::string::npos);
    EXPECT_EQ(xml.find("<NumeroPrograma>0010</NumeroPrograma>"), std::string::npos);
    EXPECT_NE(xml.find("<aux:Numero>0008/2011</aux:Numero>"), std::string::npos);
    EXPECT_NE(xml.find("<aux:Numero>0007/2011</aux:Numero>"), std::string::npos);
    EXPECT_EQ(xml.find("15/2010"), std::string::npos);
    // The resend clears no mark.
    EXPECT_EQ(Marcados("TABPROGRAMA", "PROGRAMA"), "0040:I");
}

}  // namespace
