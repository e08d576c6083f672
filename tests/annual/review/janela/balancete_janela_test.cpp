// The trial-balance review window driven as the user does, over the small exercise of the trial-balance
// tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

#include "annual/review/qt/TfrmBalanceteAUDESP.h"
#include "database/TDM.h"
#include "fixtures/AplicacaoQt.h"
#include "monthly/balancete/Diario.h"
#include "platform/report/TextoPdf.h"
#include "platform/report/qt/ReportPrinter.h"
#include "platform/ui/UserInterface.h"

namespace {

QApplication& App() { return fixtures::App("revisao_window_tests"); }

std::string T(const QString& s) { return s.toStdString(); }

class JanelaBalancete : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, R"(
            INSERT INTO CADCLI (CLNT1, ENDERE, CGC, EST, MEXER, EMPRESA, ADP_TIPOBALANC)
              VALUES ('PREFEITURA DE TESTE', 'RUA UM', '12345678000199', 'SP', 2011, 1, 'I');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 100, 'S');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (2, 'CAMARA', 200, 'N');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (3, 'FUNDO', 100, 'S');
        )");
        fixtures::RunScript(att, balancete_teste::kPlano);
        fixtures::RunScript(att, balancete_teste::kDiario);
    }
    static void TearDownTestSuite() { delete inst_; }

    void SetUp() override {
        App();
        fb::Attachment att = inst_->Connect();
        // What a test added to the journal (codes from 90 on) or changed in the client row goes away.
        fixtures::RunScript(
            att,
            "DELETE FROM CONPLA_TCE_MES; DELETE FROM ORDCAI; DELETE FROM DESCON; DELETE FROM LOGO;"
            "DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 90; UPDATE CADCLI SET EST = 'SP';");
        dm = std::make_unique<TDM>(inst_->ExeFolder(), tela);
        w = std::make_unique<TfrmBalanceteAUDESP>(*dm);
        w->IMPRIME = [this](const report::Report& r) { impressos.push_back(r); };
        w->show();
    }
    void Escolhe(int mes, int tipo, const std::string& entidade = "") {
        w->COMBOTIPO->setCurrentIndex(tipo);
        w->COMBOTIPOChange();
        w->RzMes->setCurrentIndex(mes);
        w->RzMesChange();
        w->editempresa->setText(QString::fromStdString(entidade));
        w->editempresaExit2();
    }
    bool Mostrou(const std::string& texto) {
        for (auto& m : tela.shown)
            if (m.text == texto) return true;
        return false;
    }
    void Linhas(const std::string& sql) {
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, sql);
    }
    std::string Pdf(const report::Report& r) {
        testes::GarantaAplicacao();
        fixtures::TempDir dir;
        std::string pdf = (dir.Path() / "r.pdf").string();
        report::SavePdf(r, pdf);
        std::string texto;
        for (auto& p : testes::PaginasPdf(pdf)) texto += p;
        return texto;
    }

    // The pages on which the printed report has a picture.
    std::vector<int> Imagens(const report::Report& r) {
        testes::GarantaAplicacao();
        fixtures::TempDir dir;
        std::string pdf = (dir.Path() / "r.pdf").string();
        report::SavePdf(r, pdf);
        return testes::PaginasDasImagens(pdf);
    }

    // The paper of the printed report as pdfinfo names it, and the pieces of its text printed in bold.
    std::pair<std::string, std::vector<std::string>> PapelENegritos(const report::Report& r) {
        testes::GarantaAplicacao();
        fixtures::TempDir dir;
        std::string pdf = (dir.Path() / "r.pdf").string();
        report::SavePdf(r, pdf);
        return {testes::TamanhoDaPagina(pdf), testes::TextosEmNegrito(pdf)};
    }

    static fixtures::Installation* inst_;
    ui::ScriptedUi tela;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TfrmBalanceteAUDESP> w;
    std::vector<report::Report> impressos;
};
fixtures::Installation* JanelaBalancete::inst_;

TEST_F(JanelaBalancete, ChecagensAntesDeVisualizar) {
    w->btnvisualizarClick();
    EXPECT_EQ(tela.Last().text, "Especifique o Mês de Referência!");
    w->RzMes->setCurrentIndex(2);
    w->btnvisualizarClick();
    EXPECT_EQ(tela.Last().text, "Especifique o tipo de balancete!");
    w->COMBOTIPO->setCurrentIndex(0);
    w->btnvisualizarClick();
    EXPECT_EQ(tela.Last().text, "Especifique a Entidade Contabil!");
    EXPECT_FALSE(w->ViewLoaded());

    // "Inconsistências" before any view runs the view; nothing stored for the month sends the user to
    // "Recalcular".
    w->editempresa->setText("2");
    tela.shown.clear();
    w->btnerrosClick();
    ASSERT_EQ(tela.shown.size(), 1u);
    EXPECT_EQ(tela.Last().title, "Atenção");
    EXPECT_EQ(tela.Last().text, "Clique em recalcular! Pois nada foi encontrado para o mês escolhido!");
    EXPECT_TRUE(w->Linhas().empty());
    EXPECT_FALSE(w->Perros->isVisible());
}

TEST_F(JanelaBalancete, RecalcularEVisualizarUmaEntidade) {
    // The treasury of the accounting module agrees with the journal's cash (300 - 40).
    Linhas(
        "INSERT INTO DESCON (EMPRESA, CONTA) VALUES (2, 'C2');"
        "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('C2', '2011-02-10', 0, 260);");
    Escolhe(2, 0, "2");
    EXPECT_EQ(T(w->LABELEMPRESA->text()), "CAMARA");
    EXPECT_TRUE(w->btnrecalcular->isEnabled());  // an entity that does not generate its own files
    tela.answers = {ui::Yes};
    w->btnrecalcularClick();
    EXPECT_EQ(tela.shown.front().text, "Recalcular BALANCETE-ISOLADO Referente a Fevereiro?");
    EXPECT_TRUE(Mostrou("Calculo efetuado!"));
    // Entity 2 in February: cash 300 - 40, suppliers -300 + 40, with their parents.
    ASSERT_FALSE(w->Linhas().empty());
    bool achou = false;
    for (auto& l : w->Linhas()) {
        EXPECT_EQ(l.ug, 2);
        if (l.balco == "111110102") {
            achou = true;
            EXPECT_EQ(l.saldoInicial, 30000);
            EXPECT_EQ(l.credito, 4000);
            EXPECT_EQ(l.saldoFinal, 26000);
        }
    }
    EXPECT_TRUE(achou);
    // Colours: odd records (the first is 1) grey-beige, even ones lighter, unless the balance is against the
    // nature (red on white); analytic rows blue, synthetic ones bold black; the selection light orange.
    for (int i = 0; i < w->DBGrid1->rowCount(); ++i) {
        const auto& l = w->Linhas()[size_t(i)];
        const QTableWidgetItem* it = w->DBGrid1->item(i, 0);
        const QColor esperado =
            l.Invertido() ? QColor(Qt::red) : QColor::fromRgb(i % 2 == 0 ? 0xEFEFE6 : 0xF7F7EF);
        EXPECT_EQ(it->background().color(), esperado) << l.balco;
        EXPECT_EQ(it->foreground().color(), l.Invertido()  ? QColor(Qt::white)
                                            : l.dc.empty() ? QColor(Qt::black)
                                                           : QColor(Qt::blue))
            << l.balco;
        EXPECT_EQ(it->font().bold(), l.dc.empty()) << l.balco;
    }
    EXPECT_EQ(w->DBGrid1->palette().color(QPalette::Highlight), QColor(247, 222, 156));
    EXPECT_EQ(w->DBGrid1->palette().color(QPalette::HighlightedText), QColor(Qt::black));
    EXPECT_EQ(w->Totais().saldoFinal, 0);
    EXPECT_EQ(T(w->DBText1->text()), "40.00");
    EXPECT_FALSE(w->Perros->isVisible());

    // The account search moves to the first account with the typed beginning.
    w->Edit1->setText("2111");
    w->btnloccontaClick();
    EXPECT_EQ(w->Linhas()[size_t(w->DBGrid1->currentRow())].balco.substr(0, 4), "2111");
    w->Edit1->setText("8");
    w->btnloccontaClick();
    EXPECT_EQ(tela.Last().text, "Conta não localizada!");

    // Nothing booked on a title account: no error list; the checks asked for again find nothing either.
    const std::string erroTitulos =
        "Os lançamentos mostrados anteriormente em contas títulos podem prejudicar o balancete!";
    EXPECT_TRUE(impressos.empty());
    EXPECT_FALSE(Mostrou(erroTitulos));
    w->btnerrosClick();
    EXPECT_EQ(tela.Last().title, "Atenção");
    EXPECT_EQ(tela.Last().text, "Nenhuma inconsistencia foi encontrada!");
    EXPECT_FALSE(w->Perros->isVisible());

    // An entry of another entity booked on a title account: after the success its list is printed and the
    // user is told under "ERRO NA CHECAGEM".
    Linhas(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI) "
        "VALUES (91, 1, '111110000', '2011-03-09', 8, 0, 4, 'LANCADO NO TITULO');");
    tela.shown.clear();
    tela.answers = {ui::Yes};
    w->btnrecalcularClick();
    ASSERT_GE(tela.shown.size(), 2u);
    EXPECT_EQ(tela.shown[tela.shown.size() - 2].text, "Calculo efetuado!");
    EXPECT_EQ(tela.shown[tela.shown.size() - 2].title, "Atenção");
    EXPECT_EQ(tela.shown[tela.shown.size() - 2].icon, ui::Icon::Warning);
    EXPECT_EQ(tela.Last().title, "ERRO NA CHECAGEM");
    EXPECT_EQ(tela.Last().text, erroTitulos);
    ASSERT_EQ(impressos.size(), 1u);
    const std::string lista = Pdf(impressos[0]);
    for (const char* t : {"ERROS NOS LANÇAMENTOS", "CONTAS SINTÉTICAS(TÍTULOS)", "91", "111110000",
                          "LANCADO NO TITULO", "8.00"})
        EXPECT_NE(lista.find(t), std::string::npos) << t << "\n" << lista;
    EXPECT_EQ(w->Linhas().front().ug, 2);  // the entity's view was reloaded all the same
}

// The journal rows on accounts missing from the chart stop "Recalcular" before any computation. An entity
// sees its own rows; the joint and consolidated packages (recomputable outside "SP") see the whole journal.
TEST_F(JanelaBalancete, ContaForaDoPlanoParaORecalculo) {
    Linhas(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) "
        "VALUES (90, 2, '888888888', '2011-03-01', 4, 0, 4);");
    const std::string daCamara =
        "CONTA N.º 888888888 NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º 90 - UG 2)";
    const std::string daPrefeitura = "CONTA N.º 999999999 NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º ";
    struct Caso {
        int tipo;
        const char* entidade;
        const char* estado;
        bool prefeitura, camara;  // which rows the list holds
    };
    const Caso casos[] = {
        {0, "1", "SP", true, false},
        {0, "2", "SP", false, true},
        {1, "", "MG", true, true},
        {2, "", "MG", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + "/" + c.entidade);
        Linhas(std::string("UPDATE CADCLI SET EST = '") + c.estado + "';");
        dm->QrCliente.Close();
        tela.shown.clear();
        w->Perros->hide();
        Escolhe(2, c.tipo, c.entidade);
        EXPECT_TRUE(w->btnrecalcular->isEnabled());
        tela.answers = {ui::Yes, ui::Yes};  // recompute; only the chosen entity
        w->btnrecalcularClick();
        EXPECT_TRUE(w->Perros->isVisible());
        const std::string memo = T(w->Memo1->toPlainText());
        EXPECT_EQ(memo.find(daPrefeitura) != std::string::npos, c.prefeitura) << memo;
        EXPECT_EQ(memo.find(daCamara) != std::string::npos, c.camara) << memo;
        EXPECT_FALSE(Mostrou("Calculo efetuado!"));
    }
}

TEST_F(JanelaBalancete, CalculoRecusadoNaoMostraSucesso) {
    Linhas("UPDATE CONPLA_TCE SET N1 = NULL WHERE BALCO = '511000000';");
    Escolhe(2, 0, "2");
    tela.answers = {ui::Yes};
    w->btnrecalcularClick();
    Linhas("UPDATE CONPLA_TCE SET N1 = '500000000' WHERE BALCO = '511000000';");
    bool recusado = false;
    for (auto& m : tela.shown) recusado |= m.title == "Calculo cancelado! Plano de contas desatualizado!";
    EXPECT_TRUE(recusado);
    EXPECT_FALSE(Mostrou("Calculo efetuado!"));
    EXPECT_FALSE(w->ViewLoaded());
}

TEST_F(JanelaBalancete, PacotesConjuntoEConsolidado) {
    Linhas(R"(
        INSERT INTO CONPLA_TCE_MES VALUES (3, 1, '111110101', 10, 0, 5, 15);
        INSERT INTO CONPLA_TCE_MES VALUES (3, 2, '111110101', 20, 0, 0, 20);
        INSERT INTO CONPLA_TCE_MES VALUES (3, 1, '211110101', -10, 5, 0, -15);
        INSERT INTO CONPLA_TCE_MES VALUES (3, 2, '211110101', -20, 0, 0, -20);
        INSERT INTO CONPLA_TCE_MES VALUES (3, 0, '111110101', 999, 0, 0, 999);
        INSERT INTO DESCON (EMPRESA, CONTA) VALUES (1, 'C1');
        INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('C1', '2011-03-05', 0, 35);
    )");
    for (int tipo : {1, 2}) {
        tela.shown.clear();
        Escolhe(3, tipo);
        EXPECT_FALSE(w->PAINELEMPRESA->isVisible());
        EXPECT_FALSE(
            w->btnrecalcular->isEnabled());  // state "SP": these packages come from the entities' files
        EXPECT_TRUE(
            Mostrou("O botão recalcular será desabilitado, pois, os valores serão calculados sobre a "
                    "importação do balancete individual de cada entidade!!!"));
        w->btnvisualizarClick();
        // Each unit's row, then the summed row of the account with UG 0 (the stored UG 0 row is not read).
        std::vector<std::pair<std::string, int64_t>> vistas;
        for (auto& l : w->Linhas()) vistas.emplace_back(l.balco + "/" + std::to_string(l.ug), l.saldoFinal);
        std::vector<std::pair<std::string, int64_t>> esperadas = {
            {"111110101/0", 3500},  {"111110101/1", 1500},  {"111110101/2", 2000},
            {"211110101/0", -3500}, {"211110101/1", -1500}, {"211110101/2", -2000}};
        EXPECT_EQ(vistas, esperadas);
        EXPECT_EQ(w->Totais().debito, 500);
        EXPECT_FALSE(w->Perros->isVisible());
    }
}

TEST_F(JanelaBalancete, EscolhaDaAbertura) {
    Linhas(R"(
        INSERT INTO CONPLA_TCE_MES VALUES (0, 2, '111110101', 7, 0, 0, 7);
        INSERT INTO CONPLA_TCE_MES VALUES (0, 2, '211110101', -7, 0, 0, -7);
        INSERT INTO CONPLA_TCE_MES VALUES (-1, 2, '111110101', 9, 0, 0, 9);
        INSERT INTO CONPLA_TCE_MES VALUES (-1, 2, '211110101', -9, 0, 0, -9);
    )");
    Escolhe(0, 0, "2");
    // From 2010 on the current opening is shown without asking.
    w->btnvisualizarClick();
    ASSERT_EQ(w->Linhas().size(), 2u);
    EXPECT_EQ(w->Linhas()[0].mes, 0);

    dm->ANO_EXERCICIO = "2009";
    tela.shown.clear();
    tela.answers = {ui::No};  // "&XML"
    w->btnvisualizarClick();
    ASSERT_FALSE(tela.shown.empty());
    EXPECT_EQ(tela.shown.front().title, "BALANCETE");
    EXPECT_EQ(tela.shown.front().buttonTexts.size(), 3u);
    ASSERT_EQ(w->Linhas().size(), 2u);
    EXPECT_EQ(w->Linhas()[0].mes, -1);
    EXPECT_EQ(w->Linhas()[0].saldoFinal, 900);
    tela.answers = {ui::Cancel};  // leaves the grid as it was
    w->btnvisualizarClick();
    EXPECT_EQ(w->Linhas()[0].mes, -1);
    tela.answers = {ui::Yes};
    w->btnvisualizarClick();
    EXPECT_EQ(w->Linhas()[0].mes, 0);
}

TEST_F(JanelaBalancete, PerguntaDoMesmoCodigoAudesp) {
    Linhas(R"(
        INSERT INTO CONPLA_TCE_MES VALUES (4, 1, '111110101', 0, 0, 5, 5);
        INSERT INTO CONPLA_TCE_MES VALUES (4, 3, '211110101', 0, 5, 0, -5);
    )");
    Escolhe(4, 0, "3");  // the fund shares the city hall's AUDESP code
    tela.shown.clear();
    tela.answers = {ui::No};  // "&Para as Entidades do Mesmo Cód.Audesp"
    w->btnvisualizarClick();
    ASSERT_FALSE(tela.shown.empty());
    EXPECT_EQ(tela.shown.front().title, "DIARIO TCE");
    EXPECT_TRUE(w->CALCULA_MESMO_CODAUDESP);
    EXPECT_EQ(w->CODAUDESP, 100);
    EXPECT_EQ(w->Linhas().size(), 2u);
    tela.answers = {ui::Yes};  // "&Apenas da Entidade Selecionada"
    w->btnvisualizarClick();
    EXPECT_FALSE(w->CALCULA_MESMO_CODAUDESP);
    ASSERT_EQ(w->Linhas().size(), 1u);
    // One side alone: the totals do not balance and the findings panel opens.
    EXPECT_TRUE(w->Perros->isVisible());
    EXPECT_TRUE(Mostrou("Algumas inconsistências precisam ser corrigidas!"));
}

// "Recalcular" for the fund, which shares the city hall's AUDESP code: the answer to the "DIARIO TCE"
// question decides which entities' rows are recomputed (and whose journal the missing-account step reads).
// A stale row of each entity shows which rows the computation replaced.
TEST_F(JanelaBalancete, RecalcularDoMesmoCodigoAudesp) {
    Linhas(R"(
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (90, 3, '111110101', '2011-03-09', 8, 0, 4);
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (91, 3, '211110101', '2011-03-09', 0, 8, 4);
        INSERT INTO CONPLA_TCE_MES VALUES (3, 1, '111110101', 0, 0, 0, 999);
        INSERT INTO CONPLA_TCE_MES VALUES (3, 2, '111110102', 0, 0, 0, 777);
    )");
    using balancete_teste::LeLinhas;
    using balancete_teste::Valores;
    const balancete_teste::Linhas velha1 = {{"111110101", Valores{"0.00", "0.00", "0.00", "999.00"}}};
    const balancete_teste::Linhas velha2 = {{"111110102", Valores{"0.00", "0.00", "0.00", "777.00"}}};
    fb::Attachment att = inst_->Connect();
    auto Recalcula = [&](ui::Button resposta) {
        tela.shown.clear();
        w->Perros->hide();
        Escolhe(3, 0, "3");
        ASSERT_TRUE(w->btnrecalcular->isEnabled());
        tela.answers = {ui::Yes, resposta};  // recompute; then the entity group
        w->btnrecalcularClick();
        auto pergunta = std::find_if(tela.shown.begin(), tela.shown.end(),
                                     [](const ui::Message& m) { return m.title == "DIARIO TCE"; });
        ASSERT_NE(pergunta, tela.shown.end());
        EXPECT_EQ(pergunta->buttonTexts, (std::vector<std::pair<ui::Button, std::string>>{
                                             {ui::Yes, "&Apenas da Entidade Selecionada"},
                                             {ui::No, "&Para as Entidades do Mesmo Cód.Audesp"}}));
        EXPECT_EQ(w->CALCULA_MESMO_CODAUDESP, resposta == ui::No);
        EXPECT_EQ(w->CODAUDESP, 100);
    };
    // The fund's March: 8 on cash against suppliers, nothing before.
    const Valores caixa3{"0.00", "0.00", "8.00", "8.00"};
    const Valores fornecedores3{"0.00", "8.00", "0.00", "-8.00"};

    // "&Apenas da Entidade Selecionada": only the fund's rows are recomputed, the others stay stale.
    Recalcula(ui::Yes);
    EXPECT_TRUE(Mostrou("Calculo efetuado!"));
    balancete_teste::Linhas fundo = LeLinhas(att, 3, 3);
    EXPECT_EQ(fundo["111110101"], caixa3);
    EXPECT_EQ(fundo["211110101"], fornecedores3);
    EXPECT_EQ(LeLinhas(att, 3, 1), velha1);
    EXPECT_EQ(LeLinhas(att, 3, 2), velha2);
    for (auto& l : w->Linhas()) EXPECT_EQ(l.ug, 3);

    // "&Para as Entidades do Mesmo Cód.Audesp": the city hall's journal counts too, so its entry on an
    // account missing from the chart stops the computation and is listed.
    Linhas("DELETE FROM CONPLA_TCE_MES WHERE UG = 3;");
    Recalcula(ui::No);
    EXPECT_TRUE(w->Perros->isVisible());
    EXPECT_NE(T(w->Memo1->toPlainText()).find("CONTA N.º 999999999 NÃO CADASTRADA NO PLANO DE CONTAS"),
              std::string::npos)
        << T(w->Memo1->toPlainText());
    EXPECT_FALSE(Mostrou("Calculo efetuado!"));
    EXPECT_TRUE(LeLinhas(att, 3, 3).empty());
    EXPECT_EQ(LeLinhas(att, 3, 1), velha1);

    // With that entry on a chart account both entities are recomputed; the chamber (code 200) is left alone.
    Linhas("UPDATE CONDIA_TCE SET BALCO = '511000000' WHERE SEQUENCIA = 11;");
    Recalcula(ui::No);
    Linhas("UPDATE CONDIA_TCE SET BALCO = '999999999' WHERE SEQUENCIA = 11;");
    EXPECT_TRUE(Mostrou("Calculo efetuado!"));
    fundo = LeLinhas(att, 3, 3);
    EXPECT_EQ(fundo["111110101"], caixa3);
    EXPECT_EQ(fundo["211110101"], fornecedores3);
    // The city hall at the end of February: cash 1000 + 50 - 200 - 10 + 70, suppliers -1000 - 50 + 200 - 70.
    balancete_teste::Linhas prefeitura = LeLinhas(att, 3, 1);
    EXPECT_EQ(prefeitura["111110101"], (Valores{"910.00", "0.00", "0.00", "910.00"}));
    EXPECT_EQ(prefeitura["211110101"], (Valores{"-920.00", "0.00", "0.00", "-920.00"}));
    EXPECT_EQ(LeLinhas(att, 3, 2), velha2);
    std::set<int64_t> vistas;
    for (auto& l : w->Linhas()) vistas.insert(l.ug);
    EXPECT_EQ(vistas, (std::set<int64_t>{1, 3}));
    att.Close();
}

TEST_F(JanelaBalancete, RazaoDeUmaContaERelatorios) {
    Linhas(R"(
        INSERT INTO CONPLA_TCE_MES VALUES (2, 1, '111110000', 0, 0, 0, 0);
        INSERT INTO CONPLA_TCE_MES VALUES (2, 1, '111110101', 850, 0, 70, 920);
        INSERT INTO CONPLA_TCE_MES VALUES (2, 1, '211110101', -850, 70, 0, -920);
    )");
    // The entity's logo, which it does not want on the ledger: the trial balance and its list of
    // inconsistencies print it all the same.
    const std::string png = testes::LogoPng();
    {
        fb::Attachment att = inst_->Connect();
        fb::Transaction t = att.Start();
        fb::Statement ins = att.Prepare(t, "INSERT INTO LOGO (LOGO, MOSTRA) VALUES (?, 'N')");
        ins.BindAll({fb::Bytes{png}});
        ins.Execute(t);
        t.Commit();
    }
    Escolhe(2, 0, "1");
    w->btnvisualizarClick();
    ASSERT_EQ(w->Linhas().size(), 3u);
    // A synthetic row never opens the ledger.
    w->DBGrid1->setCurrentCell(0, 0);
    w->DBGrid1DblClick();
    EXPECT_EQ(
        tela.Last().text,
        "PARA EMITIR O RAZÃO DA CONTA! CLIQUE DUAS VEZES SOBRE UMA CONTA ANALITICA! ESSA CONTA É SINTÉTICA!");
    EXPECT_TRUE(impressos.empty());
    w->DBGrid1->setCurrentCell(1, 0);
    w->DBGrid1DblClick();
    ASSERT_EQ(impressos.size(), 1u);
    std::string razao = Pdf(impressos[0]);
    // January's balance of entity 1's cash (1000 + 50 - 200 - 10 = 840 at the end of January), February's
    // entries.
    for (const char* t :
         {"RAZÃO", "111110101", "SALDO ANTERIOR", "840.00 D", "70.00", "910.00 D", "SALDO ATUAL"})
        EXPECT_NE(razao.find(t), std::string::npos) << t << "\n" << razao;
    EXPECT_EQ(impressos[0].logo, "");

    w->BitBtn3Click();
    ASSERT_EQ(impressos.size(), 2u);
    std::string bal = Pdf(impressos[1]);
    for (const char* t : {"PREFEITURA DE TESTE", "BALANCETE-ISOLADO", "Fevereiro", "CONTA", "ANTERIOR",
                          "111110101", "(920.00)", "CAIXA A", "Exercício: 2011", "Página 1 de 1"})
        EXPECT_NE(bal.find(t), std::string::npos) << t << "\n" << bal;
    EXPECT_EQ(impressos[1].logo, png);
    EXPECT_EQ(Imagens(impressos[1]), std::vector<int>{1});
    // A4 upright; the title of the synthetic account in bold, those of the analytic ones in regular type.
    auto [papel, negritos] = PapelENegritos(impressos[1]);
    EXPECT_EQ(papel, "595 x 842 pts (A4)");
    EXPECT_NE(std::find(negritos.begin(), negritos.end(), "CAIXA"), negritos.end());
    for (const std::string& n : negritos)
        for (const char* t : {"CAIXA A", "FORNECEDORES", "111110000", "920.00"})
            EXPECT_EQ(n.find(t), std::string::npos) << n;

    w->Memo1->setPlainText("LINHA DE TESTE DA LISTA");
    w->BitBtn1Click();
    ASSERT_EQ(impressos.size(), 3u);
    std::string erros = Pdf(impressos[2]);
    for (const char* t :
         {"Relação de inconsistências", "LINHA DE TESTE DA LISTA", "Fevereiro", "Página 1 de 1"})
        EXPECT_NE(erros.find(t), std::string::npos) << t << "\n" << erros;
    EXPECT_EQ(impressos[2].logo, png);
    EXPECT_EQ(Imagens(impressos[2]), std::vector<int>{1});
    EXPECT_EQ(PapelENegritos(impressos[2]).first, "595 x 842 pts (A4)");
}

}  // namespace
