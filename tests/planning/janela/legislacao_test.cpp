// The legislation editor on the scenario's register: the checks of a row before it is written, "Cancela&r"
// and the close box dropping the row being edited, a deletion written at once, a write the database refuses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/Cenario.h"
#include "database/TDM.h"
#include "dialogs/TFrmCadLegis.h"
#include "dialogs/TGrade.h"
#include "planning/comum/Cenario.h"
#include "planning/janela/SuiteJanela.h"
#include "platform/ui/UserInterface.h"

using namespace cenario_planejamento;

namespace {

class EditorLegislacao : public SuitePlanejamentoJanela<> {
  protected:
    void TearDown() override {
        // The register as the scenario has it.
        inst_->Executa(
            "DELETE FROM LEGIS_AUDESP WHERE NOT (NUMERO IN ('15', '7', '8'));\n"
            "UPDATE OR INSERT INTO LEGIS_AUDESP (NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES ('8', "
            "'2011', "
            "'06 - DECRETO', '2011-01-25', '2011-01-25', 'Não marcado') MATCHING (NUMERO, ANO, TIPO);\n");
    }
    std::string Registro() const {
        return inst_->Valor(
            "SELECT LIST(TRIM(NUMERO) || '/' || ANO || ' ' || TIPO || ' ' || DESCRICAO, ';') FROM (SELECT * "
            "FROM "
            "LEGIS_AUDESP ORDER BY ANO, NUMERO)");
    }
    // Types into a field as the user does (the row goes into edit).
    static void Digita(QLineEdit* e, const std::string& texto) {
        for (char c : texto) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
            QApplication::sendEvent(e, &k);
        }
    }
    struct Linha {
        int tipo;  // index of the type list: 0 blank, 1 law, 2 decree
        const char *numero, *ano, *publicacao, *vigencia, *descricao;
    };
    static void Preenche(TFrmCadLegis& d, const Linha& l) {
        d.Inserir();
        d.CbTipo->setCurrentIndex(l.tipo);
        d.EdNumero->setText(l.numero);
        d.EdAno->setText(l.ano);
        d.EdDtPubl->setText(l.publicacao);
        d.EdDtVige->setText(l.vigencia);
        d.EdDescricao->setText(QString::fromUtf8(l.descricao));
    }
    // Moves the editor to the register row with that number.
    static void Seleciona(TFrmCadLegis& d, const std::string& numero) {
        data::DataSet& ds = d.Cad.cdslegis;
        for (int i = 0; i < ds.RecordCount(); ++i) {
            d.dBGrid1->setCurrentCell(i, 1);
            if (ds["NUMERO"].AsString() == numero) return;
        }
        ADD_FAILURE() << "no row " << numero;
    }
};

const char* kInicial =
    "15/2010 03 - LEI Orçamento de 2011;7/2011 06 - DECRETO Regulamenta a execução;8/2011 06 - DECRETO Não "
    "marcado";

TEST_F(EditorLegislacao, ARowIsCheckedBeforeItIsWritten) {
    TFrmCadLegis d(dm_, nullptr);
    EXPECT_EQ(d.windowTitle().toStdString(), "Acerto de Legislação");
    d.show();
    ASSERT_EQ(d.Cad.cdslegis.RecordCount(), 3);
    struct Caso {
        Linha linha;
        const char* mensagem;
    } casos[] = {
        {{0, "", "", "", "", ""}, "Tipo da Legislação deve ser informado!!!"},
        {{2, " ", "2011", "01/02/2011", "01/02/2011", "X"}, "Número da Legislação deve ser informado!!!"},
        // The planning files write the number's digits: a number without any cannot be sent.
        {{2, "S/N", "2011", "01/02/2011", "01/02/2011", "X"},
         "Número da Legislação deve conter algarismos!!!"},
        {{2, "21", "", "01/02/2011", "01/02/2011", "X"}, "Ano da Legislação deve ser informado!!!"},
        {{2, "21", "11", "01/02/2011", "01/02/2011", "X"}, "Ano da Legislação digitado inválido!!!"},
        {{2, "21", "20A1", "01/02/2011", "01/02/2011", "X"}, "Ano da Legislação digitado inválido!!!"},
        {{2, "21", "2011", "", "01/02/2011", "X"}, "Data de Publicação deve ser informado!!!"},
        {{2, "21", "2011", "31/02/2011", "01/02/2011", "X"}, "Data de Publicação inválida!!!"},
        {{2, "21", "2011", "01/02/11", "01/02/2011", "X"}, "Data de Publicação inválida!!!"},
        {{2, "21", "2011", "01/02/2011", "", "X"}, "Data de Vigência deve ser informado!!!"},
        {{2, "21", "2011", "01/02/2011", "01/02/2011", "  "}, "Descrição deve ser informado!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        tela_.shown.clear();
        Preenche(d, c.linha);
        EXPECT_FALSE(d.Gravar());
        ASSERT_EQ(tela_.shown.size(), 1u);
        EXPECT_EQ(tela_.Last().text, c.mensagem);
        EXPECT_EQ(tela_.Last().kind, ui::Kind::Plain);
        // Refused: the row stays in edit and nothing reached the register.
        EXPECT_TRUE(d.Cad.EmEdicao());
        EXPECT_FALSE(d.dBGrid1->isEnabled());
        EXPECT_EQ(Registro(), kInicial);
    }
    // Complete, it is written at once; the type keeps its text ("06 - DECRETO").
    tela_.shown.clear();
    Preenche(d, {2, "21", "2011", "01/02/2011", "02/02/2011", "Abre crédito"});
    EXPECT_TRUE(d.Gravar());
    EXPECT_TRUE(tela_.shown.empty());
    EXPECT_FALSE(d.Cad.EmEdicao());
    EXPECT_EQ(
        inst_->Valor("SELECT TIPO || ' ' || DTPUBL || ' ' || DTVIGE FROM LEGIS_AUDESP WHERE NUMERO = '21'"),
        "06 - DECRETO 2011-02-01 2011-02-02");
    EXPECT_EQ(d.Cad.cdslegis.ChangeCount(), 0);
}

TEST_F(EditorLegislacao, CancelAndTheCloseBoxDropTheRowBeingEdited) {
    {
        // A complete new row, then "Cancela&r": nothing is written.
        TFrmCadLegis d(dm_, nullptr);
        d.show();
        Preenche(d, {1, "30", "2011", "01/03/2011", "01/03/2011", "Lei nova"});
        d.BtnCancelar->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(tela_.shown.empty());
        EXPECT_EQ(Registro(), kInicial);
    }
    {
        // A change typed into a registered row, then the close box.
        TFrmCadLegis d(dm_, nullptr);
        d.show();
        Seleciona(d, "8");
        Digita(d.EdDescricao, " alterado");
        EXPECT_TRUE(d.Cad.EmEdicao());
        d.close();
        EXPECT_EQ(Registro(), kInicial);
    }
    {
        // "&Confirmar" writes the row being edited, and the opener reads it.
        TFrmCadLegis d(dm_, nullptr);
        d.show();
        Seleciona(d, "8");
        Digita(d.EdDescricao, " e revisto");
        d.BtnOk->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(inst_->Valor("SELECT DESCRICAO FROM LEGIS_AUDESP WHERE NUMERO = '8'"),
                  "Não marcado e revisto");
        EXPECT_EQ(d.Cad.cdslegis["NUMERO"].AsString(), "8");
    }
    {
        // A row that fails its checks keeps the editor open on "&Confirmar".
        TFrmCadLegis d(dm_, nullptr);
        d.show();
        Preenche(d, {1, "31", "11", "01/03/2011", "01/03/2011", "Lei"});
        d.BtnOk->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(tela_.Last().text, "Ano da Legislação digitado inválido!!!");
        d.BtnCancelar->click();
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(EditorLegislacao, ADeletionIsWrittenByItselfAndARefusedWriteIsShown) {
    TFrmCadLegis d(dm_, nullptr);
    d.show();
    Seleciona(d, "8");
    // Not confirmed: nothing happens.
    tela_.answers = {ui::No};
    d.BtnExcluir->click();
    EXPECT_EQ(Registro(), kInicial);
    tela_.answers = {ui::Yes};
    d.BtnExcluir->click();
    EXPECT_EQ(tela_.Last().text, "Excluir o registro?");
    // Written at once, without another change or the confirm button.
    EXPECT_EQ(Registro(), "15/2010 03 - LEI Orçamento de 2011;7/2011 06 - DECRETO Regulamenta a execução");
    EXPECT_EQ(d.Cad.cdslegis.RecordCount(), 2);
    d.BtnCancelar->click();
    EXPECT_EQ(Registro(), "15/2010 03 - LEI Orçamento de 2011;7/2011 06 - DECRETO Regulamenta a execução");

    // A law already registered: the database refuses it, the user is told with the server's text behind.
    TFrmCadLegis e(dm_, nullptr);
    e.show();
    tela_.shown.clear();
    Preenche(e, {1, "15", "2010", "16/12/2010", "01/01/2011", "Outra vez"});
    EXPECT_FALSE(e.Gravar());
    ASSERT_EQ(tela_.shown.size(), 1u);
    EXPECT_EQ(tela_.Last().text, "Erro ao Gravar!!!");
    EXPECT_FALSE(tela_.Last().details.empty());
    // Still not written: "&Confirmar" tries again and keeps the editor open; "Cancela&r" drops it.
    e.BtnOk->click();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(tela_.Last().text, "Erro ao Gravar!!!");
    e.BtnCancelar->click();
    EXPECT_EQ(e.Cad.cdslegis.ChangeCount(), 0);
    EXPECT_EQ(inst_->Valor("SELECT DESCRICAO FROM LEGIS_AUDESP WHERE NUMERO = '15'"), "Orçamento de 2011");
}

}  // namespace
