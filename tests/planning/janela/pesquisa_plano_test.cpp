// The look-ups of the plan's programs and actions on the scenario: only the codes the plan uses, the search
// by code and by name (typed in upper case), a blank search, and what the opener reads after confirming.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/Cenario.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesqPlanejamento.h"
#include "planning/comum/Cenario.h"
#include "planning/janela/SuiteJanela.h"
#include "platform/ui/UserInterface.h"

using namespace cenario_planejamento;

namespace {

class PesquisaPlano : public SuitePlanejamentoJanela<> {
  protected:
    static void SetUpTestSuite() {
        SuitePlanejamentoJanela::SetUpTestSuite();
        // A registered program and action that the plan does not use.
        inst_->Executa(
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, TIPO) VALUES ('0070', 'ESCOLA FORA DO PLANO', 'P');\n"
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('3001', 'ESCOLA FORA DO PLANO', '2');\n");
    }
    // Column `campo` of the dialog's rows, joined by ",".
    static std::string Codigos(TFrmPesquisa& d, const char* campo) {
        std::string r;
        for (d.Cds.First(); !d.Cds.Eof(); d.Cds.Next()) r += (r.empty() ? "" : ",") + d.Cds[campo].AsString();
        return r;
    }
    // Types the text into the search field as keys, then Enter.
    static void Digita(QLineEdit* e, const std::string& texto) {
        e->clear();
        for (char c : texto) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
            QApplication::sendEvent(e, &k);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(e, &enter);
    }
};

TEST_F(PesquisaPlano, ProgramsByCodeAndByName) {
    TFrmPesqPrograma d(dm_);
    EXPECT_EQ(d.windowTitle().toStdString(), "Programas");
    EXPECT_EQ(d.BtnOk->text().toStdString(), "&Confirmar");
    EXPECT_EQ(d.BtnCancela->text().toStdString(), "Cancela&r");
    EXPECT_TRUE(d.RbCodigo->isChecked());
    d.show();
    // 0050 has no register row and 0070 is not in the plan.
    EXPECT_EQ(Codigos(d, "PROGRAMA"), "0010,0020,0030,0040,0060");

    Digita(d.EdtCampo, "0040");
    EXPECT_EQ(Codigos(d, "PROGRAMA"), "0040");
    Digita(d.EdtCampo, "9999");
    EXPECT_EQ(Codigos(d, "PROGRAMA"), "");
    EXPECT_TRUE(d.Cds.IsEmpty());

    d.RbDescricao->setChecked(true);
    Digita(d.EdtCampo, "escola");
    EXPECT_EQ(d.EdtCampo->text().toStdString(), "ESCOLA");
    EXPECT_EQ(Codigos(d, "PROGRAMA"), "0040");
    // A quote in the text is searched for, not run.
    Digita(d.EdtCampo, "' OR 1=1 --");
    EXPECT_EQ(Codigos(d, "PROGRAMA"), "");
    Digita(d.EdtCampo, "   ");
    EXPECT_EQ(Codigos(d, "PROGRAMA"), "0010,0020,0030,0040,0060");
}

TEST_F(PesquisaPlano, ActionsAndTheCodeTheOpenerReads) {
    TFrmPesqProjativ d(dm_);
    EXPECT_EQ(d.windowTitle().toStdString(), "Ações");
    EXPECT_EQ(d.RbCodigo->text().toStdString(), "Projativ");
    d.show();
    EXPECT_EQ(Codigos(d, "PROJATIV"), "1001,1002,1003,2001,2002,2003");
    d.RbDescricao->setChecked(true);
    Digita(d.EdtCampo, "escola");
    EXPECT_EQ(Codigos(d, "PROJATIV"), "1002");
    d.BtnOk->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.Cds.First();
    EXPECT_EQ(d.Cds["PROJATIV"].AsString(), "1002");
}

}  // namespace
