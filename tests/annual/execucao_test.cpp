// The annual run: its checks before anything is generated, the generators of the ticked items, the end of a
// run however it ends; the services the generators share (codes, names, the bank numbers).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "annual/Anuais.h"
#include "annual/GeraBalancos.h"
#include "annual/GeraConciliacao.h"
#include "annual/cenario/CenarioAnual.h"
#include "common/LogGeracao.h"
#include "monthly/Mensais.h"

namespace fs = std::filesystem;

namespace {

// A closing entry, so that the balances file can be written, and an account selected for the reconciliation.
const char* kAnoFechado = R"(
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (1, 1, '111110100', '2011-12-31', 10, 0, 33, '123456');
INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, BALCO, SALDOINICIAL, XML_CONCILIA) VALUES (1, '123456', '001', '0123-4', '111120100', 0, 'S');
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '123456', 0, 10);
INSERT INTO FIXTURE_CONCILIA (DATA, CONTA, GRUPO, SALDO) VALUES ('2011-12-31', '123456', 5, 10);
)";

// One annual run over a database that is ready for both files. The order of the members matters:
// log and a are built from *mun.dm, so mun has to be declared before them, and it is destroyed
// after them.
struct Execucao {
    explicit Execucao(const std::string& extra = "")
        : mun(std::string(kAnoFechado) + extra), log(*mun.dm), a(*mun.dm, log) {
        // Records each change of the running state: a run that starts leaves true and then false,
        // a refused run leaves nothing. The callback holds this, so the fixture must stay where it
        // was built.
        a.AoExecutar = [this](bool e) { andamento.push_back(e); };
    }
    cenario::MunicipioAnual mun;
    LogGravado log;
    Anuais a;
    std::vector<bool> andamento;

    // Builds the choices the window would give. Package 0 is the isolated one and needs an entity,
    // 1 is the joint one, run here with an empty entity, and -1 means none chosen. Each number in
    // itens ticks one item: 0 is the balances, 1 the reconciliation.
    static EscolhasAnuais Escolhas(int pacote, const std::string& entidade, std::vector<int> itens) {
        EscolhasAnuais e;
        e.pacote = pacote;
        e.entidade = entidade;
        for (int i : itens) e.itens[static_cast<size_t>(i)] = true;
        return e;
    }
    // The name is joined to mun.saida with no separator, so the folder must end with one.
    std::string Balancos(const char* pacote = "ISOLADO") const {
        return mun.saida + GeraBalancos::NOME_ARQUIVO(pacote, 2011);
    }
    // The first reconciliation file of entity 1, not a complement.
    std::string Conciliacao() const { return mun.saida + GeraConciliacao::NOME_ARQUIVO(false, "2011", "1"); }
};

// Every check that stops a run before anything is generated, with its message.
TEST(ExecucaoAnual, ChecksStopTheRunBeforeAnythingIsGenerated) {
    // extra is SQL given to the fixture when it is built; prepara, which may be null, then changes
    // the finished fixture, for settings that live in AUDESP.INI and not in the database.
    struct Caso {
        const char* nome;
        const char* extra;
        std::function<void(Execucao&)> prepara;
        EscolhasAnuais escolhas;
        const char* mensagem;
    };
    // The default value is a padded name followed by the code 6101; the name alone leaves the run
    // without a code.
    const auto semSiafi = [](Execucao& x) { x.mun.EscreveIniAnual(x.mun.saida, "VAROZA"); };
    const auto semPasta = [](Execucao& x) { x.mun.EscreveIniAnual(""); };
    // Each row spoils one condition of a setup that could otherwise run, so the message can only
    // come from that check. The last row ticks both items while its only account is marked G, not
    // S: a failed check on the reconciliation must hold back the balances too.
    const Caso casos[] = {
        {"sem pacote", "", nullptr, Execucao::Escolhas(-1, "1", {0}),
         "Selecione o tipo de pacote a ser gerado!!!"},
        {"isolado sem entidade", "", nullptr, Execucao::Escolhas(0, "", {0}),
         "Selecione a Entidade para Gerar o Movimento Isolado!!!"},
        {"entidade sem codigo", "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 3;", nullptr,
         Execucao::Escolhas(0, "1", {0}),
         "Existem empresas sem especificação do codigo audesp fornecido pelo TCE. Entre na opção "
         "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!"},
        {"sem codigo SIAFI", "", semSiafi, Execucao::Escolhas(0, "1", {0}),
         "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
         "município!"},
        {"sem entidade contabil", "UPDATE CADCLI SET EMPRESA = NULL;", nullptr,
         Execucao::Escolhas(1, "", {0}),
         "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
         "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!"},
        {"sem pasta", "", semPasta, Execucao::Escolhas(0, "1", {0}),
         "O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção "
         "\"Configurações "
         "Iniciais\" e  especifique!"},
        {"nenhum arquivo", "", nullptr, Execucao::Escolhas(0, "1", {}),
         "Nenhuma opção foi selecionada para Geração do XML!!!"},
        {"so os do site", "", nullptr, Execucao::Escolhas(0, "1", {2, 4}),
         "Nenhuma opção foi selecionada para Geração do XML!!!"},
        // The balances file is not produced either.
        {"conciliacao sem contas selecionadas", "UPDATE DESCON SET XML_CONCILIA = 'G';", nullptr,
         Execucao::Escolhas(0, "1", {0, 1}),
         "Nenhuma conta foi selecionada para a geração do Arquivo de Conciliação Bancária!!!\rClique no "
         "botão "
         "\"Conciliação Bancária\" e selecione as Contas necessárias!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new municipality for each case, so that the SQL or settings of one cannot decide the
        // result of the next.
        Execucao x(c.extra);
        if (c.prepara) c.prepara(x);
        int chamados = 0;
        // Both generators are replaced by one counter, so that reaching either of them would show
        // in chamados.
        x.a.GERA_BALANCOS = x.a.GERA_CONCILIACAO = [&](Anuais&) {
            ++chamados;
            return FimGerador::Gerado;
        };
        EXPECT_EQ(x.a.btngerarClick(c.escolhas), FimAnual::Recusada);
        // Comparing the whole list also proves that the run stops at the first failed check, with
        // no second message.
        EXPECT_EQ(x.mun.Mensagens(), std::vector<std::string>{c.mensagem});
        EXPECT_EQ(chamados, 0);
        EXPECT_TRUE(x.andamento.empty());
    }
}

// The same run is made twice, once for each answer. No must be the default button, so that a
// careless Enter creates no folder.
TEST(ExecucaoAnual, AMissingOutputFolderIsCreatedOnlyWhenTheUserSaysSo) {
    for (ui::Button resposta : {ui::No, ui::Yes}) {
        Execucao x;
        // Only the setting names this subfolder; nothing has created it when the run starts.
        const std::string pasta = x.mun.saida + "novo/";
        x.mun.EscreveIniAnual(pasta);
        x.mun.tela.answers = {resposta};
        FimAnual fim = x.a.btngerarClick(Execucao::Escolhas(0, "1", {0}));
        // The question is the first message in both runs; after a No, the cancellation notice
        // follows it as the last one.
        const ui::Message& pergunta = x.mun.tela.shown.at(0);
        EXPECT_EQ(pergunta.text,
                  "O diretório " + pasta + " onde serão salvos os arquivos XML não existe! Deseja criar?");
        EXPECT_EQ(pergunta.icon, ui::Icon::None);
        EXPECT_EQ(pergunta.defaultButton, ui::No);
        if (resposta == ui::No) {
            EXPECT_EQ(fim, FimAnual::Recusada);
            EXPECT_EQ(
                x.mun.tela.Last().text,
                "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!");
            EXPECT_FALSE(fs::exists(pasta));
        } else {
            EXPECT_EQ(fim, FimAnual::Limpa);
            // The file inside the new folder shows that the run went on after creating it, and
            // wrote there.
            EXPECT_TRUE(fs::exists(pasta + GeraBalancos::NOME_ARQUIVO("ISOLADO", 2011)));
        }
    }
}

// Both files of a clean run; the joint package has no reconciliation file.
TEST(ExecucaoAnual, TheTickedFilesAreGeneratedInOrderAndTheRunEndsAsTheyDid) {
    {
        // Here the real generators run. The fixture's closing entry lets the balances be written,
        // and its account has 10 on the bank and 10 in the accounts, so the reconciliation finds
        // no difference and the end is Limpa.
        Execucao x;
        EXPECT_EQ(x.a.btngerarClick(Execucao::Escolhas(0, "1", {0, 1})), FimAnual::Limpa);
        EXPECT_TRUE(fs::exists(x.Balancos()));
        EXPECT_TRUE(fs::exists(x.Conciliacao()));
        EXPECT_EQ(x.mun.Mensagens(), std::vector<std::string>{"Arquivos gerados com sucesso!"});
        EXPECT_EQ(x.mun.tela.Last().icon, ui::Icon::Information);
        EXPECT_EQ(x.andamento, (std::vector<bool>{true, false}));
        // The run leaves its parameters in the object: the AUDESP code of entity 1 as text, and
        // the last day of the year with dots.
        EXPECT_EQ(x.a.TCE, "100");
        EXPECT_EQ(x.a.DATAFIM, "31.12.2011");
    }
    {
        Execucao x;
        std::vector<std::string> ordem;
        x.a.GERA_BALANCOS = [&](Anuais&) {
            ordem.push_back("balancos");
            return FimGerador::Gerado;
        };
        x.a.GERA_CONCILIACAO = [&](Anuais&) {
            ordem.push_back("conciliacao");
            return FimGerador::Gerado;
        };
        EXPECT_EQ(x.a.btngerarClick(Execucao::Escolhas(1, "", {0, 1})), FimAnual::Limpa);
        EXPECT_EQ(ordem, std::vector<std::string>{"balancos"});
    }
}

// A cancel stops the run where it is: the files written before it stay, the success is never announced.
TEST(ExecucaoAnual, ACancelledRunKeepsTheFilesWrittenBeforeIt) {
    Execucao x;
    // The cancel is asked for only once the log has reached the reconciliation, so the balances
    // file is already complete by then.
    x.log.AoProcessar = [](LogGravado& l) {
        if (l.ArquivoAtual() == "Conciliação Bancária") l.PedeCancelamento();
    };
    EXPECT_EQ(x.a.btngerarClick(Execucao::Escolhas(0, "1", {0, 1})), FimAnual::Cancelada);
    EXPECT_TRUE(fs::exists(x.Balancos()));
    EXPECT_FALSE(fs::exists(x.Conciliacao()));
    EXPECT_EQ(x.mun.Mensagens(), std::vector<std::string>{"Operação Cancelada!!!"});
    // The request must not outlive the run, or the next one would start already cancelled.
    EXPECT_FALSE(x.log.CANCELA());
    // The account keeps its S and is not marked G, so it can still go into a later file. DESCON
    // has a single row here, hence the single value.
    EXPECT_EQ(x.mun.Valores("SELECT XML_CONCILIA FROM DESCON"), "S");
}

// An error of a generator ends the run: the window comes back and a pending cancel is withdrawn.
TEST(ExecucaoAnual, AnErrorEndsTheRunAndGivesTheWindowBack) {
    Execucao x;
    // The return type has to be written out: a body that only throws would be deduced as void,
    // which does not fit a generator. The cancel is requested before the throw so that the run
    // ends with both pending.
    x.a.GERA_BALANCOS = [&](Anuais&) -> FimGerador {
        x.log.PedeCancelamento();
        throw std::runtime_error("falha");
    };
    // The exception still reaches the caller, but only after the clean-up: the second AoExecutar
    // call, the running flag and the withdrawn cancel, which shows its own message.
    EXPECT_THROW(x.a.btngerarClick(Execucao::Escolhas(0, "1", {0})), std::runtime_error);
    EXPECT_EQ(x.andamento, (std::vector<bool>{true, false}));
    EXPECT_FALSE(x.a.EmAndamento());
    EXPECT_FALSE(x.log.CANCELA());
    EXPECT_EQ(x.mun.Mensagens(), std::vector<std::string>{"Operação Cancelada!!!"});
}

TEST(ServicosAnuais, CodesNamesAndBankNumbers) {
    Execucao x;
    // An empty, zero, unknown or non-numeric entity gives 0 and does not throw.
    for (auto [e, codigo] : std::vector<std::pair<std::string, int>>{
             {"1", 100}, {"2", 200}, {"", 0}, {"0", 0}, {"7", 0}, {"x", 0}})
        EXPECT_EQ(x.a.RETORNA_ENTIDADE(e), codigo) << e;
    // Month 13 is the closing of the year; numbers outside 1 to 13 give an empty name.
    for (auto [mes, nome] : std::vector<std::pair<int, std::string>>{
             {1, "JANEIRO"}, {3, "MARCO"}, {12, "DEZEMBRO"}, {13, "ENCERRAMENTO"}, {0, ""}, {14, ""}})
        EXPECT_EQ(Anuais::RETORNA_NOME_MES(mes), nome) << mes;

    // The bank check of the registers file, empty code included.
    for (auto [codigo, valido, depois] : std::vector<std::tuple<std::string, bool, std::string>>{
             {"001", true, "001"}, {"", true, "001"}, {"757", true, "757"}, {"002", false, "002"}}) {
        // VALIDA_BANCO may rewrite its argument, so it gets a copy and codigo stays intact for the
        // failure text. An empty code becomes 001 and passes, while the refused 002 is left as it
        // was.
        std::string e = codigo;
        EXPECT_EQ(Anuais::VALIDA_BANCO(e), valido) << codigo;
        EXPECT_EQ(e, depois);
    }

    // One derivation of the numbers for the registers file and the reconciliation.
    struct Caso {
        const char* conta;
        const char* agencia;
        const char* numero;
        const char* digito;
        const char* codigoAgencia;
        const char* digitoAgencia;
    };
    // The last character of the account, without punctuation or spaces and in upper case, is its
    // check digit: "45.678-x  " gives 45678 and X, and "5" alone gives an empty number and digit
    // 5. For the agency, up to four digits form the code, padded to five, and the fifth is the
    // check digit, or 0 when there is none: "0123-4" gives 00123 and 4, "12" gives 00012 and 0,
    // and the sixth digit of "123456" is dropped.
    for (const Caso& c : std::vector<Caso>{{"123456", "0123-4", "12345", "6", "00123", "4"},
                                           {"1234-5", "1234-5", "1234", "5", "01234", "5"},
                                           {"45.678-x  ", "12", "45678", "X", "00012", "0"},
                                           {"5", "", "", "5", "00000", "0"},
                                           {"", "123456", "", "", "01234", "5"}}) {
        SCOPED_TRACE(c.conta);
        Mensais::NUMEROS_BANCARIOS n = Mensais::DERIVA_NUMEROS_BANCARIOS(c.conta, c.agencia);
        EXPECT_EQ(n.ContaCorrente, c.numero);
        EXPECT_EQ(n.DVContaCorrente, c.digito);
        EXPECT_EQ(n.Agencia, c.codigoAgencia);
        EXPECT_EQ(n.DVAgencia, c.digitoAgencia);
    }
}

}  // namespace
