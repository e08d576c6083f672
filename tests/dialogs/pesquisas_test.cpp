/*
 * Drives the search dialogs against one filled database: entities, agreements, suppliers,
 * application codes, accounts, commitments and contracts. A test fills filter fields, calls the
 * search or runs the dialog modally, and then reads the chosen row from the dialog's dataset, Cds,
 * which stays readable after the dialog closes. As exec() blocks, clicks for a modal dialog are
 * queued beforehand on a zero timer. Questions and messages go to a scripted user interface that
 * records them and supplies the answers. The expected values follow from the rows inserted by the
 * suite's setup, so a change there affects several tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "app/Cenario.h"
#include "database/TDM.h"
#include "dialogs/TFrmPesquisa.h"
#include "dialogs/TGrade.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

namespace {

// The installation is shared by the tests of the suite, which only read its database; the supplier
// search also leaves an ini file in its program folder. The scripted user interface is new for
// each test, so counts of shown messages start at zero.
class Pesquisas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cenario::App();
        inst_ = new fixtures::Installation(2011);
        cenario::Prefeitura(*inst_);
        fb::Attachment att = inst_->Connect();
        // The rows are picked to tell filters apart: agreement 32 has no supplier, one account is
        // closed and another has no type, and the four commitments have TPEM OR, AD, RP and RD
        // with different paid amounts. Codes and groups go in partly out of order, so that sorting
        // shows.
        fixtures::RunScript(att, R"(
            INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, CEPCI, INSMF) VALUES (7, 'Posto Estrela Ltda', 'AUTO POSTO', 'VAROZA', '11222333000144');
            INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, CEPCI, INSMF) VALUES (8, 'Papelaria Central', 'PAPEL E CIA', 'VAROZA', '12345678901');
            INSERT INTO CADCONV (EMPRESA, CONVENIO, NUMCONV, TIPO, NOME, VALOR, CODIF) VALUES (1, 31, '3/2011', 4, 'Saúde', 1000, 7);
            INSERT INTO CADCONV (EMPRESA, CONVENIO, NUMCONV, TIPO, NOME, VALOR, CODIF) VALUES (1, 32, '4/2011', 2, 'Esporte', 500, NULL);
            INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, DESCRICAO, VALOR) VALUES (31, '2011-05-02', 'Prazo', 0);
            INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, TERMO, VALOR, DESCRICAO) VALUES ('0012/11', '2011-06-30', '1', 10, 'Valor');

            INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'X');
            INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('220', 'ENSINO');
            INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '0002', 'Y');
            INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '0000', 'GERAL');
            INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '0001', 'FUNDEB');

            INSERT INTO DESCON (EMPRESA, BANCO, CONTA, CONTAC, RECUR, TIPO, VINGRUPO, VINCODIGO, BALCO, DATA_ENCERRA)
              VALUES (1, '001', '1234-5', '0001.1234-5', '02', 'CC', '001', '0002', '111120100', NULL);
            INSERT INTO DESCON (EMPRESA, BANCO, CONTA, CONTAC, RECUR, TIPO, VINGRUPO, VINCODIGO, BALCO, DATA_ENCERRA)
              VALUES (1, '104', '5678-9', '0104.5678-9', '01', 'AP', '220', '0001', '111130100', '2011-03-31');
            INSERT INTO DESCON (EMPRESA, BANCO, CONTA, CONTAC, RECUR, TIPO, VINGRUPO, VINCODIGO, BALCO, DATA_ENCERRA)
              VALUES (2, '001', '7777-0', '0001.7777-0', '03', NULL, '001', '0000', '111120200', NULL);

            INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, CFPRO, BALCO) VALUES (10, 1, 'N', '020100', '04.122', '333903000');
            INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, CFPRO, BALCO) VALUES (20, 1, 'S', '020101', '04.122', '321110000');
            INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, CFPRO, BALCO) VALUES (30, 2, 'S', '010100', '01.031', '211110000');
            INSERT INTO DESPES (PKEMP, NEMPG, TPEM, TIPO, FICHA, DATAE, CODIF, VADEM, ANULA, VAPAG, NUMPED, PRODU, REFORCO, CATEC, PROC)
              VALUES (1, '100', 'OR', 'PE', 10, '2011-02-10', 7, 1000, 0, 1000, '00123/11', 'Combustível para a frota', NULL, '33903000', '55/2011');
            INSERT INTO DESPES (PKEMP, NEMPG, TPEM, TIPO, FICHA, DATAE, CODIF, VADEM, ANULA, VAPAG, NUMPED, PRODU, REFORCO, CATEC, PROC)
              VALUES (2, '101', 'AD', 'DJ', 10, '2011-03-01', 8, 500, 0, 0, NULL, 'Adiantamento de viagem', 'S', '33903900', NULL);
            INSERT INTO DESPES (PKEMP, NEMPG, TPEM, TIPO, FICHA, DATAE, CODIF, VADEM, ANULA, VAPAG, NUMPED, PRODU, REFORCO, CATEC, PROC)
              VALUES (3, '102', 'RP', 'XX', 20, '2011-01-05', 7, 300, 0, 100, NULL, 'Restos de 2010', NULL, '44905200', NULL);
            INSERT INTO DESPES (PKEMP, NEMPG, TPEM, TIPO, FICHA, DATAE, CODIF, VADEM, ANULA, VAPAG, NUMPED, PRODU, REFORCO, CATEC, PROC)
              VALUES (4, '103', 'RD', 'PE', 30, '2011-04-01', 8, 50, 0, 50, NULL, 'Retenção', NULL, '33903000', NULL);
            INSERT INTO DESPESAD (PKEMP) VALUES (2);

            INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTASSI, DTPUBL, OBJETO, VALCON)
              VALUES ('0012/11', 1, '2011-02-01', '2011-02-05', 'Fornecimento de combustível', 50000);
            INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTASSI, DTPUBL, OBJETO, VALCON)
              VALUES ('0013/11', 1, '2011-03-10', '2011-03-12', 'Obras na praça central', 120000);
        )");
        att.Close();
    }
    static void TearDownTestSuite() { delete inst_; }
    // Shows the dialog modally, picks a grid row and presses OK (or cancels).
    static int Escolhe(TFrmPesquisa& d, int linha, bool ok = true) {
        // Queued before exec(), because that call returns only when the dialog closes. The timer
        // fires once the event loop runs, and the button click then ends it.
        QTimer::singleShot(0, &d, [&d, linha, ok] {
            d.DBGrid1->selectRow(linha);
            d.Seleciona(linha);
            ok ? d.BtnOk->click() : d.BtnCancela->click();
        });
        return d.exec();
    }
    // Runs the dialog modally with `passo` done inside its event loop.
    static int Executa(QDialog& d, std::function<void()> passo) {
        // Posted first for the same reason as in Escolhe. The step itself has to close the dialog,
        // otherwise exec() does not return.
        QTimer::singleShot(0, &d, std::move(passo));
        return d.exec();
    }
    // A column of the dataset, row by row, joined by ",".
    static std::string Coluna(data::DataSet& ds, const char* campo) {
        // No rows give an empty string, and two rows something like "100,103". The walk leaves the
        // dataset at its end, so a caller that needs a current row has to move to one again.
        std::string r;
        for (ds.First(); !ds.Eof(); ds.Next()) r += (r.empty() ? "" : ",") + ds[campo].AsString();
        return r;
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
        // Column 3 is worked out from TIPO: 4 reads RECEBIDO and 2 reads CONCEDIDO. That row 1
        // exists also shows that an agreement without a supplier is still listed.
        EXPECT_EQ(d.DBGrid1->item(0, 3)->text().toStdString(), "RECEBIDO");
        EXPECT_EQ(d.DBGrid1->item(1, 3)->text().toStdString(), "CONCEDIDO");
        // The supplier's NOME, found through CODIF 7, and not the NOM_FANT "AUTO POSTO".
        EXPECT_EQ(d.DBGrid1->item(0, 7)->text().toStdString(), "Posto Estrela Ltda");
    }
    {
        // first, previous, next and last move the current row, and the grid follows
        TFrmlocalizaConvenio d(dm);
        // Shown without exec(), as click() calls its handlers directly and needs no event loop
        // here.
        d.show();
        ASSERT_NE(d.BtnUltimo, nullptr);
        // The button to click, then the agreement and the grid row expected after it. Going on
        // from the last row stays on 32 and going back from the first stays on 31, so the buttons
        // neither wrap around nor leave the rows.
        struct {
            QToolButton* botao;
            int convenio, linha;
        } passos[] = {{d.BtnUltimo, 32, 1},  {d.BtnPrimeiro, 31, 0}, {d.BtnProximo, 32, 1},
                      {d.BtnProximo, 32, 1}, {d.BtnAnterior, 31, 0}, {d.BtnAnterior, 31, 0}};
        for (const auto& p : passos) {
            p.botao->click();
            EXPECT_EQ(d.Cds["convenio"].AsInteger(), p.convenio) << p.botao->toolTip().toStdString();
            EXPECT_EQ(d.DBGrid1->currentRow(), p.linha) << p.botao->toolTip().toStdString();
        }
        std::vector<std::string> dicas;
        for (QToolButton* b : {d.BtnPrimeiro, d.BtnAnterior, d.BtnProximo, d.BtnUltimo})
            dicas.push_back(b->toolTip().toStdString());
        EXPECT_EQ(dicas, (std::vector<std::string>{"Primeiro", "Anterior", "Próximo", "Último"}));
        EXPECT_NE(TFrmlocalizaConvenioAditamento(dm).BtnProximo, nullptr);
        EXPECT_NE(TFrmLocalizaContratoAditamento(dm).BtnProximo, nullptr);
        // This lookup has no navigation buttons, and its pointer is null instead of pointing to a
        // hidden button. Code that uses these buttons has to check for that.
        EXPECT_EQ(TFrmPesquisaEmpresa(dm).BtnProximo, nullptr);
    }
    {
        TFrmlocalizaConvenioAditamento d(dm);
        ASSERT_EQ(Escolhe(d, 0), QDialog::Accepted);
        EXPECT_EQ(d.Cds["CONVENIO"].AsInteger(), 31);
        // AsString gives a date as day/month/year: the stored 2011-05-02 reads 02/05/2011.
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
        // Set and opened before the dialog runs. The single row counted below proves that showing
        // the dialog does not bring its own statement back, since that would list the other
        // entities as well.
        d.Cds.SetCommandText("select EMPRESA, NOME from TABEMPRESA where EMPRESA = 1");
        d.Cds.Open();
        EXPECT_EQ(Escolhe(d, 0, false), QDialog::Rejected);
        EXPECT_EQ(d.DBGrid1->rowCount(), 1);
        // Cancelling leaves the dataset open on its row, so the caller has to go by the result of
        // exec() to know whether something was chosen.
        EXPECT_EQ(d.Cds["empresa"].AsInteger(), 1);
    }
}

TEST_F(Pesquisas, SupplierSearchAndItsRememberedOption) {
    TDM dm(inst_->ExeFolder(), tela_);
    {
        // The dialog lives in a block of its own, so it is gone before the ini file is read and a
        // second dialog is opened.
        TFrmPesqFornecedor d(dm);
        EXPECT_TRUE(d.Opcoes[0]->isChecked());  // no Orvix.ini yet
        // With the code option selected, searching for a part of the text is not offered.
        EXPECT_FALSE(d.Contem->isEnabled());
        // Option 0 searches the code, 1 the name and 3 the INSMF number. "estrela" finds nothing
        // as a beginning but finds "Posto Estrela Ltda" as a part, and "456789" lies inside
        // 12345678901. Lower case finds names written with capitals. An empty text lists both
        // suppliers, with 8 first because "Papelaria" sorts before "Posto".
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
        // Left by the last case, the empty text that finds both suppliers.
        EXPECT_EQ(d.Status->text().toStdString(), " Registro 1 de 2");
        d.Opcoes[2]->setChecked(true);
    }
    // The index of the checked option is stored as text, under a section named like the class
    // without its leading T.
    EXPECT_EQ(ini::IniFile::Load(inst_->ExeFolder() + "/Orvix.ini").ReadString("FrmPesqFornecedor", "OPC", ""), "2");
    TFrmPesqFornecedor d(dm);
    EXPECT_TRUE(d.Opcoes[2]->isChecked());
}

TEST_F(Pesquisas, ApplicationCodeTreeShowsGroupsWithTheirCodesAndReturnsTheChosenOne) {
    TDM dm(inst_->ExeFolder(), tela_);
    TFrmPesquisaVinculo d(dm);
    EXPECT_EQ(d.windowTitle().toStdString(), "Pesquisa de Vínculos");
    EXPECT_EQ(d.BtnOk->text().toStdString(), "Ok");
    EXPECT_EQ(d.BtnCancela->text().toStdString(), "Cancela");
    // The checks run inside the event loop, while the tree is on screen; the last step presses OK
    // to end it.
    int r = Executa(d, [&d] {
        QTreeWidget& t = *d.Arvore;
        ASSERT_EQ(t.topLevelItemCount(), 2);
        QTreeWidgetItem* g = t.topLevelItem(0);
        EXPECT_EQ(g->text(0).toStdString(), "001   X");
        ASSERT_EQ(g->childCount(), 2);
        // Code 0000 was inserted after 0002, so the tree sorts the codes. A code's text starts
        // with its group's number, and three spaces separate the name.
        EXPECT_EQ(g->child(0)->text(0).toStdString(), "001 0000   GERAL");
        EXPECT_EQ(g->child(1)->text(0).toStdString(), "001 0002   Y");
        EXPECT_EQ(t.topLevelItem(1)->child(0)->text(0).toStdString(), "220 0001   FUNDEB");
        EXPECT_TRUE(g->isExpanded());
        EXPECT_EQ(g->background(0).color(), QColor(51, 98, 115));
        // a group selects its first code
        t.setCurrentItem(t.topLevelItem(1));
        // The group itself does not stay current: the selection moves on to its child, and the
        // dataset moves with it.
        EXPECT_EQ(t.currentItem()->text(0).toStdString(), "220 0001   FUNDEB");
        EXPECT_EQ(d.Cds["VINCODIGO"].AsString(), "0001");
        // no node: the user is told how to choose
        t.setCurrentItem(nullptr);
        t.setCurrentItem(g->child(1));
        d.BtnOk->click();
    });
    ASSERT_EQ(r, QDialog::Accepted);
    // The one message comes from clearing the current node. Selecting a group or a code shows
    // none.
    ASSERT_EQ(tela_.shown.size(), 1u);
    EXPECT_EQ(tela_.Last().title, "Atenção");
    EXPECT_EQ(tela_.Last().text, "Clique duas vezes sobre o grupo e escolha o vínculo!");
    EXPECT_EQ(d.Cds["VINGRUPO"].AsString(), "001");
    EXPECT_EQ(d.Cds["VINCODIGO"].AsString(), "0002");
    EXPECT_EQ(d.Cds["VINGRUPONOME"].AsString(), "X");
    EXPECT_EQ(d.Cds["VINCODIGONOME"].AsString(), "Y");
}

TEST_F(Pesquisas, AccountSearchFiltersAndAsksBeforeAClosedAccount) {
    TDM dm(inst_->ExeFolder(), tela_);
    TFrmpesqconta d(dm);
    ASSERT_EQ(d.ENS->count(), 3);  // the distinct types, an account without type among them
    EXPECT_EQ(d.ENS->item(0)->text().toStdString(), "");
    EXPECT_EQ(d.ENS->item(1)->text().toStdString(), "AP");
    // A name for the failure message, a function that fills the fields, and the accounts expected
    // in order of RECUR: 01, 02, 03. Text is matched from the beginning, and a leading ";"
    // searches inside, so ";7777" finds 0001.7777-0. The group "00" matches 001 in the same way.
    // Different filters must hold together, while several marked types are alternatives. Entry 0
    // of the type list stands for accounts whose TIPO is null.
    struct Caso {
        const char* nome;
        std::function<void(TFrmpesqconta&)> preenche;
        const char* contas;  // in resource order
    } casos[] = {
        {"nada", [](TFrmpesqconta&) {}, "5678-9,1234-5,7777-0"},
        {"entidade", [](TFrmpesqconta& d) { d.EdEntidade->setText("2"); }, "7777-0"},
        {"conta", [](TFrmpesqconta& d) { d.EdConta->setText("1234"); }, "1234-5"},
        {"conta completa contendo", [](TFrmpesqconta& d) { d.EdContaCompleta->setText(";7777"); }, "7777-0"},
        {"recurso", [](TFrmpesqconta& d) { d.EdRecurso->setText("0"); }, "5678-9,1234-5,7777-0"},
        {"banco", [](TFrmpesqconta& d) { d.EdBanco->setText("001"); }, "1234-5,7777-0"},
        {"sem tipo", [](TFrmpesqconta& d) { d.ENS->Marca(0, true); }, "7777-0"},
        {"dois tipos", [](TFrmpesqconta& d) { d.ENS->Marca(1, true); d.ENS->Marca(2, true); }, "5678-9,1234-5"},
        {"grupo", [](TFrmpesqconta& d) { d.EdGrupo->setText("00"); }, "1234-5,7777-0"},
        {"grupo e código", [](TFrmpesqconta& d) { d.EdGrupo->setText("001"); d.EdCodigo->setText("0002"); }, "1234-5"},
        {"patrimonial", [](TFrmpesqconta& d) { d.EdCodPatrimonial->setText("11113"); }, "5678-9"},
        {"abertas", [](TFrmpesqconta& d) { d.RbAbertas->setChecked(true); }, "1234-5,7777-0"},
        {"encerradas", [](TFrmpesqconta& d) { d.RbEncerradas->setChecked(true); }, "5678-9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new dialog for each case, so that no filter from the case before is still set.
        TFrmpesqconta f(dm);
        c.preenche(f);
        f.Procurar();
        EXPECT_EQ(Coluna(f.Cds, "CONTA"), c.contas);
    }
    // Searching never asks anything, even when the closed account is among the results; the
    // question belongs to OK.
    EXPECT_TRUE(tela_.shown.empty());

    // the closed account: white on red, and a question before it is taken
    d.Procurar();
    EXPECT_EQ(d.DBGrid1->item(0, 2)->text().toStdString(), "5678-9");
    EXPECT_EQ(d.DBGrid1->item(0, 2)->background().color(), QColor(Qt::red));
    EXPECT_EQ(d.DBGrid1->item(0, 2)->foreground().color(), QColor(Qt::white));
    // An open account keeps the ordinary colour of its grid row.
    EXPECT_EQ(d.DBGrid1->item(1, 2)->background().color(), QColor(247, 247, 239));
    // Used up in order: the first OK gets No, the second gets Yes.
    tela_.answers = {ui::No, ui::Yes};
    bool abertaDepoisDoNao = false;
    int r = Executa(d, [&] {
        d.Seleciona(0);
        d.BtnOk->click();
        // Read inside the loop, because after exec() the dialog is hidden in either case. After No
        // it must still be open, on the same account.
        abertaDepoisDoNao = d.isVisible() && d.Cds["CONTA"].AsString() == "5678-9";
        d.BtnOk->click();
    });
    EXPECT_TRUE(abertaDepoisDoNao);
    EXPECT_EQ(r, QDialog::Accepted);
    // Both presses of OK asked, so the first answer is not remembered.
    ASSERT_EQ(tela_.shown.size(), 2u);
    EXPECT_EQ(tela_.Last().title, "Atenção");
    // The date comes from DATA_ENCERRA, stored as 2011-03-31, and "\r" separates the lines.
    EXPECT_EQ(tela_.Last().text, "Conta Encerrada na data de 31/03/2011!!!\rDeseja continuar assim mesmo?");
    EXPECT_EQ(tela_.Last().buttons, unsigned(ui::Yes | ui::No));
    EXPECT_EQ(tela_.Last().defaultButton, ui::No);
    EXPECT_EQ(d.Cds["CONTA"].AsString(), "5678-9");
    // tag 99: no question
    tela_.shown.clear();
    TFrmpesqconta sem(dm);
    sem.Tag = 99;
    sem.Procurar();
    // The closed account 5678-9 comes first in the results and is the current row after the
    // search, so without the tag this OK would ask.
    EXPECT_EQ(Executa(sem, [&sem] { sem.BtnOk->click(); }), QDialog::Accepted);
    EXPECT_TRUE(tela_.shown.empty());
}

TEST_F(Pesquisas, AccountSearchSendsAnUnknownGroupToTheApplicationCodeTree) {
    TDM dm(inst_->ExeFolder(), tela_);
    TFrmpesqconta d(dm);
    d.EdGrupo->setText("9");
    // Has to be queued before the signal below, which opens the tree modally and returns only when
    // it is closed. The timer then fires in the tree's event loop, where the tree is the active
    // modal widget.
    QTimer::singleShot(0, &d, [] {
        auto* v = dynamic_cast<TFrmPesquisaVinculo*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        v->Arvore->setCurrentItem(v->Arvore->topLevelItem(1)->child(0));
        v->BtnOk->click();
    });
    // Sent by hand, because setText does not emit editingFinished; in use it comes from Enter or
    // from leaving the field.
    emit d.EdGrupo->editingFinished();
    ASSERT_EQ(tela_.shown.size(), 1u);
    EXPECT_EQ(tela_.Last().text, "Não existem vinculos iniciando com 9");
    // The group and code chosen in the tree, 220 and 0001, replace the "9" that was typed, and the
    // labels take their names.
    EXPECT_EQ(d.EdGrupo->text().toStdString(), "220");
    EXPECT_EQ(d.EdCodigo->text().toStdString(), "0001");
    EXPECT_EQ(d.LbNomeGrupo->text().toStdString(), "ENSINO");
    EXPECT_EQ(d.LbNomeCodigo->text().toStdString(), "FUNDEB");
    // a code that exists in the group asks nothing
    EXPECT_EQ(CONFERE_VINCULO(dm, "001", "00"), "");
    EXPECT_EQ(CONFERE_VINCULO(dm, "001", "9"),
              "Não existem vinculos iniciando com grupo \"001\" and subgrupo iniciando com \"9\"");
}

TEST_F(Pesquisas, CommitmentSearchConditionsTotalsAndColours) {
    TDM dm(inst_->ExeFolder(), tela_);
    TfrmlocalizaEmpenho d(dm);
    EXPECT_EQ(d.windowTitle().toStdString(), "Localizar...");
    EXPECT_EQ(d.BtnOk->text().toStdString(), "&Seleciona");
    // The commitments have the types PE, DJ and XX; XX is not among the listed types and gets no
    // entry, although a search without filters still finds its commitment.
    ASSERT_EQ(d.LISTAEMP->count(), 2);  // only the listed types that occur
    EXPECT_EQ(d.LISTAEMP->item(0)->text().toStdString(), "DJ");
    // Paid means that something was paid and to pay that something is still owed, so 102, with 100
    // of 300 paid, is in both results, and checking both boxes gives all four. The budget box
    // covers TPEM OR and AD, restos RP and extras RD. The history text is searched anywhere in
    // PRODU, and spaces around the type are ignored. Plano de contas and local compare beginnings
    // in the DESDIS row of the commitment's FICHA: "3211" fits 321110000 of FICHA 20, which
    // belongs to 102.
    struct Caso {
        const char* nome;
        std::function<void(TfrmlocalizaEmpenho&)> preenche;
        const char* empenhos;
    } casos[] = {
        {"nada", [](TfrmlocalizaEmpenho&) {}, "100,101,102,103"},
        {"pedido curto", [](TfrmlocalizaEmpenho& d) { d.EdPedido->setText("123"); }, "100"},
        {"tipo da lista", [](TfrmlocalizaEmpenho& d) { d.LISTAEMP->Marca(1, true); }, "100,103"},
        {"pagos", [](TfrmlocalizaEmpenho& d) { d.ChkPagos->setChecked(true); }, "100,102,103"},
        {"a pagar", [](TfrmlocalizaEmpenho& d) { d.ChkAPagar->setChecked(true); }, "101,102"},
        {"pagos e a pagar", [](TfrmlocalizaEmpenho& d) { d.ChkPagos->setChecked(true); d.ChkAPagar->setChecked(true); },
         "100,101,102,103"},
        {"orçamentária", [](TfrmlocalizaEmpenho& d) { d.ChkOrcamentaria->setChecked(true); }, "100,101"},
        {"restos", [](TfrmlocalizaEmpenho& d) { d.ChkRestos->setChecked(true); }, "102"},
        {"restos e extras", [](TfrmlocalizaEmpenho& d) { d.ChkRestos->setChecked(true); d.ChkExtras->setChecked(true); },
         "102,103"},
        {"histórico", [](TfrmlocalizaEmpenho& d) { d.EdHistorico->setText("frota"); }, "100"},
        {"fornecedor", [](TfrmlocalizaEmpenho& d) { d.EdFornecedor->setText("papel"); }, "101,103"},
        {"data", [](TfrmlocalizaEmpenho& d) { d.EdData->setText("01/03/2011"); }, "101"},
        {"entidade", [](TfrmlocalizaEmpenho& d) { d.EdEntidade->setText("2"); }, "103"},
        {"código do fornecedor", [](TfrmlocalizaEmpenho& d) { d.EdCodF->setText("7"); }, "100,102"},
        {"tipo", [](TfrmlocalizaEmpenho& d) { d.EdTipo->setText(" AD "); }, "101"},
        {"plano de contas", [](TfrmlocalizaEmpenho& d) { d.EdPlanoConta->setText("3211"); }, "102"},
        {"local", [](TfrmlocalizaEmpenho& d) { d.EdLocal->setText("0201"); }, "100,101,102"},
        {"categoria", [](TfrmlocalizaEmpenho& d) { d.EdCatec->setText("3390"); }, "100,101,103"},
        {"processo", [](TfrmlocalizaEmpenho& d) { d.EdProcesso->setText("55/2011"); }, "100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmlocalizaEmpenho f(dm);
        c.preenche(f);
        f.Procurar();
        EXPECT_EQ(Coluna(f.Cds, "NEMPG"), c.empenhos);
    }
    EXPECT_TRUE(tela_.shown.empty());

    d.EdPedido->setText("123");
    d.Procurar();
    // A short number is completed with zeros to five digits and with the year, and the completed
    // form is put back into the field.
    EXPECT_EQ(d.EdPedido->text().toStdString(), "00123/11");
    // the field's mask "99999/99": seven digits are a number and its year, not a number to complete
    d.EdPedido->setText("12");
    EXPECT_EQ(d.EdPedido->displayText().toStdString(), "12___/__");
    d.EdPedido->setText("1234567");
    d.Procurar();
    // With seven digits nothing is added: the first five are the number and the last two the year.
    // No commitment has this request, so the result is empty.
    EXPECT_EQ(d.EdPedido->text().toStdString(), "12345/67");
    EXPECT_EQ(Coluna(d.Cds, "NEMPG"), "");
    // This field keeps its text after a search, so it has to be cleared here or it would also
    // limit the next one.
    d.EdPedido->clear();
    d.EdNEmp->setText("101");
    d.Procurar();
    EXPECT_EQ(Coluna(d.Cds, "NEMPG"), "101");
    EXPECT_TRUE(d.EdNEmp->text().isEmpty());  // emptied after each search
    d.Procurar();
    // The number 101 was emptied by the search before, so this one runs without filters and finds
    // all four.
    EXPECT_EQ(d.LbEncontrados->text().toStdString(), "4");
    // The sum of VADEM, 1000 + 500 + 300 + 50, and below it the sum of VAPAG, 1000 + 0 + 100 + 50.
    // The totals use a comma for thousands and a point for decimals, whereas dates are written in
    // the Brazilian way.
    EXPECT_EQ(d.LbEmpenhado->text().toStdString(), "1,850.00");
    EXPECT_EQ(d.LbPago->text().toStdString(), "1,150.00");
    // rows: paid advance in green and bold (reinforced), leftover in red, retention in purple
    EXPECT_EQ(d.DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::black));
    // Row 1 is commitment 101, which has TPEM AD, a row in DESPESAD and REFORCO 'S'.
    EXPECT_EQ(d.DBGrid1->item(1, 0)->foreground().color(), QColor(0, 128, 0));
    EXPECT_TRUE(d.DBGrid1->item(1, 0)->font().bold());
    EXPECT_EQ(d.DBGrid1->item(2, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(d.DBGrid1->item(3, 0)->foreground().color(), QColor(128, 0, 128));

    // an impossible date: the search is cancelled and the user is told why
    d.EdData->setText("31/02/2011");
    d.Procurar();
    ASSERT_EQ(tela_.shown.size(), 1u);
    EXPECT_EQ(tela_.Last().kind, ui::Kind::Plain);
    // Searching backwards from position 0 can only match there, so this tests how the text begins.
    // The error text between the heading and the closing line is left open.
    EXPECT_EQ(tela_.Last().text.rfind("Atenção: O seguinte erro ocorreu: \r\r", 0), 0u) << tela_.Last().text;
    EXPECT_NE(tela_.Last().text.find("\r\r     Operação Cancelada !!!"), std::string::npos);

    // opened for a commitment number: found at once
    TfrmlocalizaEmpenho aberto(dm);
    // Filled before the dialog runs, without a call to Procurar: showing the dialog does the
    // search, so OK can take the row straight away.
    aberto.EdNEmp->setText("102");
    int r = Executa(aberto, [&aberto] { aberto.BtnOk->click(); });
    ASSERT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(aberto.Cds.RecordCount(), 1);
    // The primary key of commitment 102, which a caller needs because the visible number is a
    // different value.
    EXPECT_EQ(aberto.Cds["PKEMP"].AsInteger(), 3);
}

TEST_F(Pesquisas, ContractSearchByNumberDatesAndObject) {
    TDM dm(inst_->ExeFolder(), tela_);
    TfrmPesqContratos d(dm);
    EXPECT_EQ(d.windowTitle().toStdString(), "Localizar Contratos");
    EXPECT_EQ(d.LbRegistros->text().toStdString(), "Registros Encontratos: 0");
    // The filled fields must all hold: the signing date of 0012/11 with the publication date of
    // 0013/11 finds nothing. The object is a pattern in which the user writes the "%". "Obras%"
    // fits a beginning, ";praça%" finds the word inside the text, and "praça%" alone finds nothing
    // because no object starts with it.
    struct Caso {
        const char *numero, *assinatura, *publicacao, *objeto, *contratos;
    } casos[] = {
        {"", "", "", "", "0012/11,0013/11"},          {"0013/11", "", "", "", "0013/11"},
        {"", "01/02/2011", "", "", "0012/11"},        {"", "", "12/03/2011", "", "0013/11"},
        {"", "01/02/2011", "12/03/2011", "", ""},     {"", "", "", "Obras%", "0013/11"},
        {"", "", "", ";praça%", "0013/11"},           {"", "", "", "praça%", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + c.assinatura + c.publicacao + c.objeto);
        TfrmPesqContratos f(dm);
        f.EdNumero->setText(c.numero);
        f.EdAssinatura->setText(c.assinatura);
        f.EdPublicacao->setText(c.publicacao);
        f.EdObjeto->setText(QString::fromUtf8(c.objeto));
        f.Procurar();
        EXPECT_EQ(Coluna(f.Cds, "CODIGO"), c.contratos);
    }
    // The loop searched in dialogs of its own, so d has not searched yet and Enter would start the
    // search.
    EXPECT_TRUE(d.BtnProcurar->isDefault());
    int r = Executa(d, [&d] {
        d.EdObjeto->setText("Fornecimento%");
        d.Procurar();
        EXPECT_EQ(d.LbRegistros->text().toStdString(), "Registros Encontrados: 1");
        // After a search that found something, Enter takes the row instead of searching again.
        EXPECT_TRUE(d.BtnOk->isDefault());
        d.BtnOk->click();
    });
    ASSERT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(d.Cds["CODIGO"].AsString(), "0012/11");
}

TEST_F(Pesquisas, EnterInAFilterFieldSearchesAndInTheGridTakesTheRow) {
    TDM dm(inst_->ExeFolder(), tela_);
    TFrmpesqconta d(dm);  // OK is the default button: Enter in a field must not take the row
    // Delivers the key straight to the widget, whether or not it has the focus. sendEvent returns
    // after the event is handled and does not take it over, so it may live on the stack.
    auto enter = [](QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    bool abertaAposProcurar = false;
    int r = Executa(d, [&] {
        d.EdConta->setText("7777");
        enter(d.EdConta);
        // Noted while the loop runs: the first Enter must leave the dialog open with the one
        // account that starts with 7777. The second, in the grid, closes it.
        abertaAposProcurar = d.isVisible() && d.Cds.RecordCount() == 1;
        enter(d.DBGrid1);
    });
    EXPECT_TRUE(abertaAposProcurar);
    ASSERT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(d.Cds["CONTA"].AsString(), "7777-0");
}

TEST_F(Pesquisas, TitleClickOrdersTheLookupAscendingAndSkipsWorkedOutColumns) {
    TDM dm(inst_->ExeFolder(), tela_);
    TFrmlocalizaConvenio d(dm);
    // The dialog is never shown in this test, so the data is opened and the grid filled by hand.
    d.Cds.Open();
    d.Recarrega();
    for (int vez = 0; vez < 2; ++vez) {  // the same title twice: still ascending
        // Emits the header's signal directly, as a click on the title would. Column 4 is the name,
        // and "Esporte" belongs to agreement 32, which comes second in the initial order, so its
        // move to row 0 proves the sorting.
        d.DBGrid1->horizontalHeader()->sectionClicked(4);
        EXPECT_EQ(d.DBGrid1->item(0, 4)->text().toStdString(), "Esporte");
    }
    d.DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(d.DBGrid1->item(0, 1)->text().toStdString(), "31");
    d.DBGrid1->horizontalHeader()->sectionClicked(3);  // TIPO_R_C is worked out: the order stays
    EXPECT_EQ(d.DBGrid1->item(0, 1)->text().toStdString(), "31");
    // The index is named after the sorted field with "Asc" at the end. It is still that of the
    // click on column 1, so the click on the worked-out column did not replace it.
    EXPECT_EQ(d.Cds.IndexName(), "idxCONVENIOAsc");
}

}  // namespace
