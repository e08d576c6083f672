#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/Cenario.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "dialogs/TGrade.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

namespace {

class Pesquisas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cenario::App();
        inst_ = new fixtures::Installation(2011);
        cenario::Prefeitura(*inst_);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, R"(
            INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, CEPCI, INSMF) VALUES (7, 'Posto Estrela Ltda', 'AUTO POSTO', 'VAROZA', '11222333000144');
            INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, CEPCI, INSMF) VALUES (8, 'Papelaria Central', 'PAPEL E CIA', 'VAROZA', '12345678901');
            INSERT INTO CADCONV (EMPRESA, CONVENIO, NUMCONV, TIPO, NOME, VALOR, CODIF) VALUES (1, 31, '3/2011', 4, 'Saúde', 1000, 7);
            INSERT INTO CADCONV (EMPRESA, CONVENIO, NUMCONV, TIPO, NOME, VALOR, CODIF) VALUES (1, 32, '4/2011', 2, 'Esporte', 500, NULL);
            INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, DESCRICAO, VALOR) VALUES (31, '2011-05-02', 'Prazo', 0);
            INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, TERMO, VALOR, DESCRICAO) VALUES ('0012/11', '2011-06-30', '1', 10, 'Valor');
        )");
        att.Close();
    }
    static void TearDownTestSuite() { delete inst_; }
    // Shows the dialog modally, picks a grid row and presses OK (or cancels).
    static int Escolhe(TFrmPesquisa& d, int linha, bool ok = true) {
        QTimer::singleShot(0, &d, [&d, linha, ok] {
            d.DBGrid1->selectRow(linha);
            d.Seleciona(linha);
            ok ? d.BtnOk->click() : d.BtnCancela->click();
        });
        return d.exec();
    }
    static fixtures::Installation* inst_;
    ui::ScriptedUi tela_;
};
fixtures::Installation* Pesquisas::inst_;

TEST_F(Pesquisas, EachLookupReturnsTheFieldsOfTheChosenRow) {
    TDM dm(inst_->ExeFolder(), tela_);
    {
        TFrmPesquisaEmpresa d(dm);
        EXPECT_EQ(d.windowTitle().toStdString(), "Pesquisa de Entidades");
        ASSERT_EQ(Escolhe(d, 0), QDialog::Accepted);  // ordered by name: CÂMARA first
        EXPECT_EQ(d.Cds["empresa"].AsInteger(), 2);
        EXPECT_EQ(d.Cds["nome"].AsString(), "CÂMARA MUNICIPAL");
    }
    {
        TFrmlocalizaConvenio d(dm);
        ASSERT_EQ(Escolhe(d, 0), QDialog::Accepted);
        EXPECT_EQ(d.Cds["convenio"].AsInteger(), 31);
        EXPECT_EQ(d.DBGrid1->item(0, 3)->text().toStdString(), "RECEBIDO");
        EXPECT_EQ(d.DBGrid1->item(1, 3)->text().toStdString(), "CONCEDIDO");
        EXPECT_EQ(d.DBGrid1->item(0, 7)->text().toStdString(), "Posto Estrela Ltda");
    }
    {
        TFrmlocalizaConvenioAditamento d(dm);
        ASSERT_EQ(Escolhe(d, 0), QDialog::Accepted);
        EXPECT_EQ(d.Cds["CONVENIO"].AsInteger(), 31);
        EXPECT_EQ(d.Cds["DTLAN"].AsString(), "02/05/2011");
    }
    {
        TFrmLocalizaContratoAditamento d(dm);
        ASSERT_EQ(Escolhe(d, 0), QDialog::Accepted);
        EXPECT_EQ(d.Cds["CONTRATO"].AsString(), "0012/11");
        EXPECT_EQ(d.Cds["DTLAN"].AsString(), "30/06/2011");
    }
    {
        // the opener replaces the statement: the monthly window offers only some entities
        TFrmPesquisaEmpresa d(dm);
        d.Cds.SetCommandText("select EMPRESA, NOME from TABEMPRESA where EMPRESA = 1");
        d.Cds.Open();
        EXPECT_EQ(Escolhe(d, 0, false), QDialog::Rejected);
        EXPECT_EQ(d.DBGrid1->rowCount(), 1);
        EXPECT_EQ(d.Cds["empresa"].AsInteger(), 1);
    }
}

TEST_F(Pesquisas, SupplierSearchAndItsRememberedOption) {
    TDM dm(inst_->ExeFolder(), tela_);
    {
        TFrmPesqFornecedor d(dm);
        EXPECT_TRUE(d.Opcoes[0]->isChecked());  // no Orvix.ini yet
        EXPECT_FALSE(d.Contem->isEnabled());
        struct Caso {
            int opcao;
            bool contem;
            const char* texto;
            int codigo;  // 0: nothing found
        } casos[] = {{0, false, "8", 8},          {1, false, "posto", 7}, {1, false, "estrela", 0},
                     {1, true, "estrela", 7},     {2, false, "papel", 8}, {3, false, "112", 7},
                     {3, true, "456789", 8},      {1, false, "", 8}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            d.Opcoes[c.opcao]->setChecked(true);
            (c.contem ? d.Contem : d.Comeca)->setChecked(true);
            d.EdPesquisa->setText(QString::fromUtf8(c.texto));
            d.Pesquisar();
            if (c.codigo == 0) {
                EXPECT_TRUE(d.Cds.IsEmpty());
            } else {
                ASSERT_FALSE(d.Cds.IsEmpty());
                EXPECT_EQ(d.Cds["Codigo"].AsInteger(), c.codigo);
            }
        }
        EXPECT_EQ(d.Status->text().toStdString(), " Registro 1 de 2");
        d.Opcoes[2]->setChecked(true);
    }
    EXPECT_EQ(ini::IniFile::Load(inst_->ExeFolder() + "/Orvix.ini").ReadString("FrmPesqFornecedor", "OPC", ""), "2");
    TFrmPesqFornecedor d(dm);
    EXPECT_TRUE(d.Opcoes[2]->isChecked());
}

}  // namespace
