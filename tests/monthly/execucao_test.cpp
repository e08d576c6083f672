// The monthly run ("&Gerar Arquivos") on a fixture municipality, with builders of the tests' own: what it
// checks before running, which builders it calls and in what order, and how each end leaves DESCRITOR, the
// journal lock and the journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "monthly/cenario/CenarioMensal.h"

namespace {

using cenario::Acao;

// Defaults to entity "1", package 0 and three checked documents, so a test spells out just what
// differs. The flags stand for Cadastros, Conta-Contábil and Conta-Corrente, in that order.
// Package 1 is the joint one, and -1 leaves the choice open.
EscolhasMensais E(int mes, int pacote = 0, std::array<bool, 3> docs = {true, true, true},
                  const std::string& empresa = "1") {
    EscolhasMensais e;
    e.empresa = empresa;
    e.mes = mes;
    e.pacote = pacote;
    e.documentos = docs;
    return e;
}

// One run: the municipality, the builders, the log and the run's engine.
struct Execucao {
    // extra is SQL for the scenario's database; the three flags say which builders the engine is
    // given, a false one standing for a document without a builder. A test may still change the
    // behaviour of a builder through g after construction, because the builders consult it when
    // they are called.
    explicit Execucao(const std::string& extra = "", bool cadastros = true, bool contabeis = true,
                      bool correntes = true)
        : mun(extra), log(*mun.dm), m(*mun.dm, log, g.Geradores(cadastros, contabeis, correntes)) {
        // Captures this, so an Execucao has to stay where it was built and must not be copied or
        // moved. A run that starts and ends leaves true, false in estados.
        m.AoExecutar = [this](bool emAndamento) { estados.push_back(emAndamento); };
    }
    // The order of these members matters: they are built as declared, and the log needs the module
    // in mun, while the engine needs mun, g and the log. Destruction goes the other way, engine
    // first.
    cenario::Municipio mun;
    cenario::GeradoresTeste g;
    LogGravado log;
    Mensais m;
    std::vector<bool> estados;

    ResultadoMensal Gera(const EscolhasMensais& e) { return m.btngerarClick(e); }
    // Rows come back as one text joined by commas. Sorting by the composed text makes the
    // expectation independent of the order of insertion, and an empty table gives "".
    std::string Descritor() {
        return mun.Valores(
            "SELECT TRIM(ENTIDADE_ZUNT) || '/' || MES || '/' || EXERC || '/' || TIPO FROM DESCRITOR ORDER BY "
            "1");
    }
    // The lock date comes back as day/month/year. The scenario starts at 28/02/2011, so finding
    // that value after a run means the lock was left alone.
    std::string Trava() { return mun.Valores("SELECT TRAVADIARIO FROM CADCLI"); }
    // The scenario starts with entries 1 to 7; the numbers left show which closing entries the
    // cleanup before the run removed.
    std::string Diario() { return mun.Valores("SELECT SEQUENCIA FROM CONDIA_TCE ORDER BY SEQUENCIA"); }
};

const char* kSucesso = "Arquivos gerados com sucesso!";
const char* kComErros = "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!";

TEST(ExecucaoMensal, CleanRunWritesEveryFileRegistersItAndAdvancesTheLock) {
    // Two rows exist beforehand: one for the month about to be run, which must not end up twice,
    // and one for February, which must survive.
    Execucao x(
        "INSERT INTO DESCRITOR VALUES ('1', '03', '2011', 'CONTABIL');"
        "INSERT INTO DESCRITOR VALUES ('1', '02', '2011', 'CADASTRO');");
    ResultadoMensal r = x.Gera(E(3));
    EXPECT_EQ(r.fim, FimMensal::Limpa);
    EXPECT_EQ(x.g.chamadas, (std::vector<std::string>{"cadastros", "contabeis", "correntes"}));
    EXPECT_EQ(x.g.valores[0], "cadastros 3 1 2011");
    for (const std::string& a : x.g.arquivos) EXPECT_TRUE(std::filesystem::exists(a)) << a;
    EXPECT_EQ(x.m.DIRETORIO_XML, x.mun.saida);
    EXPECT_EQ(x.m.CODIGO_SIAFI, "6101");
    EXPECT_EQ(x.m.CODIGO_ENTIDADE_AUDESP, "100");
    EXPECT_EQ(x.m.TextoMes(), "Março");
    EXPECT_EQ(x.log.Total().total, 45);
    // One row per file written; last month's row stays; the old row of the month is not doubled.
    EXPECT_EQ(x.Descritor(), "1/02/2011/CADASTRO,1/03/2011/CADASTRO,1/03/2011/CONTABIL,1/03/2011/CORRENTE");
    // March moves the lock from 28/02 to the last day of the month generated.
    EXPECT_EQ(x.Trava(), "31/03/2011");
    std::vector<std::string> msgs = x.mun.Mensagens();
    // An assertion, because the next line reads the message before the last. The success message
    // has to come first and the one about the lock after it.
    ASSERT_GE(msgs.size(), 2u);
    EXPECT_EQ(msgs[msgs.size() - 2], kSucesso);
    EXPECT_EQ(msgs.back(),
              "Trava de segurança contra alterações no DIÁRIO-AUDESP foi alterada até \"31/03/2011\"!");
    EXPECT_EQ(x.mun.tela.Last().title, "SEGURANÇA AUDESP");
    // The entity's closing entries not dated 31 December went, under the lock (entry 3 lies before it); the
    // other entity's, kind 32 and the one of 31 December stay.
    EXPECT_EQ(x.Diario(), "1,2,5,6,7");
    EXPECT_EQ(x.estados, (std::vector<bool>{true, false}));
    EXPECT_FALSE(x.m.EmAndamento());
    EXPECT_TRUE(x.log.Erros().empty());
}

TEST(ExecucaoMensal, FinalClosingRunsContasCorrentesFirstAndItsFindingsKeepContasContabeis) {
    Execucao x;
    // A finding put into the builder. It still writes its file, as the count of one below shows,
    // but the finding keeps Conta-Contábil from starting.
    x.g.correntes.achados = {"(1)DISPONIBILIDADEFINANCEIRA: achado"};
    ResultadoMensal r = x.Gera(E(14));
    EXPECT_EQ(r.fim, FimMensal::ComErros);
    // No Cadastros file for month 14, even when checked.
    EXPECT_EQ(x.g.chamadas, (std::vector<std::string>{"correntes"}));
    EXPECT_EQ(x.g.arquivos.size(), 1u);
    // The file exists on disk, yet nothing is registered: DESCRITOR is filled only by a run that
    // ends without findings.
    EXPECT_EQ(x.Descritor(), "");
    EXPECT_EQ(x.Trava(), "28/02/2011");
    EXPECT_EQ(x.mun.Mensagens().back(), kComErros);
    // A run with findings leaves the error page in front, which is where its closing message sends
    // the user.
    EXPECT_EQ(x.log.PaginaAtual(), LogGeracao::LOG_ERROS);

    // Without findings: both files, in that order; registered; month 14 leaves the lock.
    Execucao y;
    // A second Execucao has its own scenario, so neither the log nor the files of the run above
    // play a part in this one.
    EXPECT_EQ(y.Gera(E(14)).fim, FimMensal::Limpa);
    EXPECT_EQ(y.g.chamadas, (std::vector<std::string>{"correntes", "contabeis"}));
    EXPECT_EQ(y.Descritor(), "1/14/2011/CONTABIL,1/14/2011/CORRENTE");
    EXPECT_EQ(y.Trava(), "28/02/2011");
    EXPECT_EQ(y.mun.Mensagens().back(), kSucesso);
}

TEST(ExecucaoMensal, FindingsOfCadastrosKeepTheLaterDocumentsAndTheFileStays) {
    Execucao x;
    // Month 3 starts with Cadastros, so a finding there leaves both later documents without a
    // call. Its own file is kept on disk but not registered.
    x.g.cadastros.achados = {"CodigoAplicacao: GRUPO DO VINCULO 999INVÁLIDO PARA O AUDESP"};
    EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::ComErros);
    EXPECT_EQ(x.g.chamadas, (std::vector<std::string>{"cadastros"}));
    ASSERT_EQ(x.g.arquivos.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(x.g.arquivos[0]));
    EXPECT_EQ(x.Descritor(), "");
    EXPECT_EQ(x.Trava(), "28/02/2011");
}

TEST(ExecucaoMensal, ADocumentNotWrittenIsAFindingNeverASuccess) {
    // prepara changes the builders and may be empty, the flags say which builders exist, and extra
    // is SQL for the scenario. chamadas shows how far the run came: the document that could not be
    // written is the last one tried, and those after it are not called.
    struct Caso {
        const char* nome;
        std::function<void(cenario::GeradoresTeste&)> prepara;
        bool cadastros, contabeis, correntes;
        std::string extra;
        std::vector<std::string> chamadas;
        std::vector<std::string> erros;
    } casos[] = {
        {"builder without its file",
         [](cenario::GeradoresTeste& g) { g.contabeis.escreve = false; },
         true,
         true,
         true,
         "",
         {"cadastros", "contabeis"},
         {"O arquivo CONTA-CONTABIL não foi gerado!"}},
        {"no builder yet",
         nullptr,
         true,
         false,
         true,
         "",
         {"cadastros"},
         {"O arquivo CONTA-CONTABIL não foi gerado: o gerador deste arquivo ainda não está disponível nesta "
          "versão "
          "do sistema!"}},
        {"last year's final closing not loaded",
         nullptr,
         true,
         true,
         true,
         "UPDATE CADCLI SET CONSIDERA_ANOANT = NULL;",
         {"cadastros", "contabeis"},
         {"O arquivo CONTA-CORRENTE não foi gerado: carregue os XMLs (Conta-Corrente) da Entidade referente "
          "ao "
          "exercício anterior!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Execucao x(c.extra, c.cadastros, c.contabeis, c.correntes);
        // Calling an empty std::function throws, and two rows have none. The change is made after
        // the engine is built, which works because the builders look at g when called.
        if (c.prepara) c.prepara(x.g);
        int loader = 0;
        // Stands in for the loading of last year's files and counts its calls.
        x.m.CarregaXmlAnoAnterior = [&] { ++loader; };
        EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::ComErros);
        EXPECT_EQ(x.g.chamadas, c.chamadas);
        EXPECT_EQ(x.log.Erros(), c.erros);
        EXPECT_EQ(x.Descritor(), "");
        EXPECT_EQ(x.Trava(), "28/02/2011");
        EXPECT_EQ(x.mun.Mensagens().back(), kComErros);
        // Just the last row has extra SQL, and it is the one about last year's files, so a
        // non-empty extra also says that the loader is due exactly once. By then Cadastros and
        // Conta-Contábil were written, but they are not registered either.
        EXPECT_EQ(loader, c.extra.empty() ? 0 : 1);
    }
}

TEST(ExecucaoMensal, LastYearsFinalClosingDecidesWhetherContasCorrentesRuns) {
    // Registered (any kind) for the entity: the file is produced.
    Execucao x(
        "UPDATE CADCLI SET CONSIDERA_ANOANT = 'S'; INSERT INTO DESCRITOR VALUES ('1', '14', '2010', "
        "'CORRENTE');");
    EXPECT_EQ(x.Gera(E(3, 0, {false, false, true})).fim, FimMensal::Limpa);
    EXPECT_EQ(x.g.chamadas, (std::vector<std::string>{"correntes"}));

    // Missing: the message, then the loader in its place.
    Execucao y(
        "UPDATE CADCLI SET CONSIDERA_ANOANT = 'S'; INSERT INTO DESCRITOR VALUES ('2', '14', '2010', "
        "'CORRENTE');");
    int loader = 0;
    // The message is checked inside the loader because the order matters: at the moment of the
    // call it must already be the last one shown. After the run another message would have taken
    // its place.
    y.m.CarregaXmlAnoAnterior = [&] {
        ++loader;
        EXPECT_EQ(y.mun.Mensagens().back(),
                  "Existem XMLs (Conta-Corrente) da Entidade referente ao exercício anterior que não foram "
                  "carregados!");
    };
    // Conta-Corrente was the one document chosen and was not written, so the run ends with errors
    // even though the loader was called.
    EXPECT_EQ(y.Gera(E(3, 0, {false, false, true})).fim, FimMensal::ComErros);
    EXPECT_EQ(loader, 1);
    EXPECT_TRUE(y.g.chamadas.empty());
}

TEST(ExecucaoMensal, CancelStopsTheRemainingDocumentsAndRegistersNothing) {
    Execucao x;
    // The second builder asks for the cancel, so Cadastros has already been written and
    // Conta-Corrente is still to come. The run ends as cancelled, not as one with errors, and the
    // written file is not registered.
    x.g.contabeis.cancela = true;
    EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::Cancelada);
    EXPECT_EQ(x.g.chamadas, (std::vector<std::string>{"cadastros", "contabeis"}));
    EXPECT_EQ(x.mun.Mensagens().back(), "Operação cancelada pelo usuário!");
    EXPECT_TRUE(x.log.Erros().empty());  // a cancelled file is no finding
    EXPECT_EQ(x.Descritor(), "");
    EXPECT_EQ(x.Trava(), "28/02/2011");
    EXPECT_FALSE(x.log.CANCELA());  // withdrawn when the run ends
    EXPECT_EQ(x.estados, (std::vector<bool>{true, false}));

    // "Cancela&r" pressed while the first file is written: that file is kept, nothing else runs.
    Execucao y;
    // The hook gets the log while it processes events, which is where a click would arrive.
    // Waiting for a first line ties the request to a document under way, and chamadas confirms it
    // was the first.
    y.log.AoProcessar = [](LogGravado& l) {
        if (!l.Linhas().empty()) l.PedeCancelamento();
    };
    EXPECT_EQ(y.Gera(E(3)).fim, FimMensal::Cancelada);
    EXPECT_EQ(y.g.chamadas, (std::vector<std::string>{"cadastros"}));
    EXPECT_EQ(y.g.arquivos.size(), 1u);
    EXPECT_EQ(y.Descritor(), "");
}

TEST(ExecucaoMensal, ACancelRequestedWhileIdleDoesNotReachTheNextRun) {
    Execucao x;
    // The request is dropped when the run starts. Were it kept, the first document would already
    // meet it and the run would not reach its three builders.
    x.log.PedeCancelamento();  // "Cancela&r" clicked with nothing running
    EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::Limpa);
    EXPECT_EQ(x.g.chamadas, (std::vector<std::string>{"cadastros", "contabeis", "correntes"}));
    // The user must not be asked to confirm the old click either.
    for (const std::string& m : x.mun.Mensagens()) EXPECT_NE(m, "Cancelar?");
}

TEST(ExecucaoMensal, AnExceptionOfABuilderEndsTheRunAndRestoresTheWindow) {
    Execucao x;
    // Conta-Corrente comes last in month 3, so two files are already written when the exception is
    // thrown.
    x.g.correntes.lanca = true;
    // The exception passes through btngerarClick to the caller. Even so the hook must have
    // reported the end of the run, or the window would stay in its running state.
    EXPECT_THROW(x.Gera(E(3)), std::runtime_error);
    EXPECT_EQ(x.estados, (std::vector<bool>{true, false}));
    EXPECT_FALSE(x.m.EmAndamento());
    // Two documents had succeeded and still are not registered: rows are written after the last
    // document, not after each one.
    EXPECT_EQ(x.Descritor(), "");
    EXPECT_EQ(x.Trava(), "28/02/2011");
    EXPECT_EQ(x.g.arquivos.size(), 2u);

    // The next run starts afresh.
    x.g.correntes.lanca = false;
    EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::Limpa);
    EXPECT_EQ(x.Descritor(), "1/03/2011/CADASTRO,1/03/2011/CONTABIL,1/03/2011/CORRENTE");
}

TEST(ExecucaoMensal, ChecksBeforeTheRunRefuseWithTheirMessage) {
    // The journal tells where a refusal happened. Without an entity it is untouched, since the
    // cleanup needs one; the later checks come after the cleanup, so entries 3 and 4 are gone
    // although the run is refused.
    const std::string diarioInteiro = "1,2,3,4,5,6,7", diarioLimpo = "1,2,5,6,7";
    // extra is SQL run on the scenario beforehand. The December row takes the lock off, deletes
    // the closing entries of kinds 33 and 34 and puts the lock back at 28 February, which the loop
    // then expects unchanged; of the seven entries 1, 2 and 7 remain.
    struct Caso {
        const char* nome;
        EscolhasMensais escolhas;
        std::string extra;
        // A marker is needed because the empty text is itself a case: an empty folder is what the
        // last row tests.
        std::string dir, siafi;  // AUDESP.INI ("*": as the scenario writes it)
        std::string mensagem;
        // The control the window should move to. Refusals about the choices on the screen name
        // one, except for the missing entity; those about the registered data leave it at Nenhum.
        FocoMensal foco;
        std::string diario;
    } casos[] = {
        {"no entity", E(3, 0, {true, true, true}, ""), "", "*", "*",
         "Selecione a Entidade para Gerar o Movimento Isolado!!!", FocoMensal::Nenhum, diarioInteiro},
        {"no package", E(3, -1), "", "*", "*", "Informe o tipo de pacote a ser gerado!", FocoMensal::Pacote,
         diarioLimpo},
        {"no month", E(0), "", "*", "*", "Informe o mês de referência!", FocoMensal::Mes, diarioLimpo},
        {"no document", E(3, 0, {false, false, false}), "", "*", "*", "Marque os arquivos que deseja gerar!",
         FocoMensal::Documentos, diarioLimpo},
        {"only Cadastros in month 14", E(14, 0, {true, false, false}), "", "*", "*",
         "Marque os arquivos que deseja gerar!", FocoMensal::Documentos, diarioLimpo},
        {"December without closing", E(12),
         "UPDATE CADCLI SET TRAVADIARIO = NULL; DELETE FROM CONDIA_TCE WHERE IE IN (33, 34); "
         "UPDATE CADCLI SET TRAVADIARIO = '2011-02-28';",
         "*", "*", "Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!",
         FocoMensal::Nenhum, "1,2,7"},
        {"entity without code", E(3), "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 3;", "*", "*",
         "Existem empresas sem especificação do codigo audesp fornecido pelo TCE. Entre na opção "
         "\"Configurações "
         "Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!",
         FocoMensal::Nenhum, diarioLimpo},
        {"budget unit without code", E(3), "UPDATE TABORGAO SET CODAUDESP = NULL;", "*", "*",
         "Existem Unidades Orçamentárias sem especificação do codigo audesp fornecido pelo TCE. Entre na "
         "opção "
         "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades Orçamentárias "
         "existentes!",
         FocoMensal::Nenhum, diarioLimpo},
        {"executing unit without code", E(3), "UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE UNIDADE = '01';",
         "*", "*",
         "Existem Unidades Executoras sem especificação do codigo audesp fornecido pelo TCE. Entre na opção "
         "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades Executoras "
         "existentes!",
         FocoMensal::Nenhum, diarioLimpo},
        {"no municipality code", E(3), "", "*", "VAROZA",
         "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
         "município!",
         FocoMensal::Nenhum, diarioLimpo},
        {"no own entity", E(3), "UPDATE CADCLI SET EMPRESA = NULL;", "*", "*",
         "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
         "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!",
         FocoMensal::Nenhum, diarioLimpo},
        {"no output folder", E(3), "", "", "*",
         "O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção "
         "\"Configurações "
         "Iniciais\" e  especifique!",
         FocoMensal::Nenhum, diarioLimpo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Execucao x(c.extra);
        // The file is rewritten just for the rows that change it. The value for the municipality
        // is a padded name followed by its code, so "VAROZA" alone has a name but no code.
        if (c.dir != "*" || c.siafi != "*")
            x.mun.EscreveIni(c.dir == "*" ? x.mun.saida : c.dir,
                             c.siafi == "*" ? "VAROZA                       6101" : c.siafi);
        ResultadoMensal r = x.Gera(c.escolhas);
        EXPECT_EQ(r.fim, FimMensal::Recusada);
        EXPECT_EQ(r.foco, c.foco);
        // An assertion, since the lines below read the last message and need at least one.
        ASSERT_FALSE(x.mun.tela.shown.empty());
        EXPECT_EQ(x.mun.Mensagens().back(), c.mensagem);
        EXPECT_EQ(x.mun.tela.Last().title, "Atenção");
        EXPECT_TRUE(x.g.chamadas.empty());
        // The hook was not called at all: a refused run does not pass through the running state,
        // so there is nothing to restore.
        EXPECT_TRUE(x.estados.empty());
        EXPECT_EQ(x.Descritor(), "");
        EXPECT_EQ(x.Trava(), "28/02/2011");
        EXPECT_EQ(x.Diario(), c.diario);
    }
}

// The suite may keep the journal's dates with their time of day: a closing entry of 31 December at ten is
// still of 31 December, so the cleanup keeps it and December finds it; one of 30 December at night goes.
TEST(ExecucaoMensal, ClosingEntriesWithATimeOfDayAreJudgedByTheirDay) {
    // The column becomes a timestamp first, as a date could not hold the fractions added next.
    // Those are parts of a day: 0.95 puts entry 4 at 22:48 on 30 December, and 0.42 puts entry 5
    // at about 10:05 on the 31st. Compared with midnight of 31 December instead of by day, entry 5
    // would be removed and December refused for lack of a closing.
    Execucao x(
        "ALTER TABLE CONDIA_TCE ALTER COLUMN DATAE TYPE TIMESTAMP;"
        "UPDATE CONDIA_TCE SET DATAE = DATAE + 0.95 WHERE SEQUENCIA = 4;"
        "UPDATE CONDIA_TCE SET DATAE = DATAE + 0.42 WHERE SEQUENCIA = 5;");
    // The messages are printed on failure because a refusal gives its reason there and not in the
    // result.
    EXPECT_EQ(x.Gera(E(12)).fim, FimMensal::Limpa) << ::testing::PrintToString(x.mun.Mensagens());
    EXPECT_EQ(x.Diario(), "1,2,5,6,7");
}

TEST(ExecucaoMensal, MissingOutputFolderIsCreatedOnlyWhenTheUserSaysSo) {
    for (ui::Button resposta : {ui::No, ui::Yes}) {
        SCOPED_TRACE(resposta == ui::Yes ? "Yes" : "No");
        Execucao x;
        // Two levels are missing, "nova" and "2011", so answering yes has to create the whole path
        // and not just its last folder.
        std::string pasta = x.mun.saida + "nova/2011/";
        x.mun.EscreveIni(pasta);
        // The answer is queued before the run, which asks its question in the middle of
        // btngerarClick.
        x.mun.tela.answers = {resposta};
        ResultadoMensal r = x.Gera(E(3));
        EXPECT_EQ(x.mun.tela.shown[0].text,
                  "O diretório " + pasta + " onde serão salvos os arquivos XML não existe! Deseja criar?");
        // No is the default button, so confirming without reading does not create a folder.
        EXPECT_EQ(x.mun.tela.shown[0].defaultButton, ui::No);
        // The folder exists exactly when the answer was yes; asking alone must leave the disk as
        // it was.
        EXPECT_EQ(std::filesystem::is_directory(pasta), resposta == ui::Yes);
        if (resposta == ui::No) {
            EXPECT_EQ(r.fim, FimMensal::Recusada);
            EXPECT_EQ(
                x.mun.Mensagens().back(),
                "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!");
        } else {
            EXPECT_EQ(r.fim, FimMensal::Limpa);
            EXPECT_EQ(x.g.arquivos.size(), 3u);
        }
    }
}

TEST(ExecucaoMensal, AnOutputFolderThatCannotBeCreatedSaysWhy) {
    Execucao x;
    // a file where a folder of the path should be
    std::ofstream(x.mun.saida + "arquivo") << "x";
    std::string pasta = x.mun.saida + "arquivo/2011/";
    x.mun.EscreveIni(pasta);
    // The user agrees, so the refusal below comes from the failed creation and not from the
    // answer.
    x.mun.tela.answers = {ui::Yes};
    EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::Recusada);
    EXPECT_EQ(x.mun.Mensagens().back(), "Não foi possível criar o diretório " + pasta +
                                            " (uma parte do caminho é um arquivo, não uma pasta)! Operação cancelada.");
    EXPECT_TRUE(x.g.arquivos.empty());
}

TEST(ExecucaoMensal, JointPackageNeedsTheFilesOfTheOtherLiveEntities) {
    Execucao x;
    // Package 1, without Cadastros. For each document the run looks for the registered files of
    // entities 2 and 3, one finding apiece: two documents by two entities make four lines, grouped
    // by document. The wording differs, as the files of entity 2 should have been generated and
    // those of entity 3 loaded.
    EXPECT_EQ(x.Gera(E(3, 1, {false, true, true})).fim, FimMensal::ComErros);
    EXPECT_TRUE(x.g.chamadas.empty());
    EXPECT_EQ(
        x.log.Erros(),
        (std::vector<std::string>{
            "XML Conta-Contábil Isolado da Entidade 2-CÂMARA MUNICIPAL não foi gerado para o Mês de "
            "Referencia",
            "XML Conta-Contábil Isolado da Entidade 3-FUNDAÇÃO CULTURAL não foi carregado para o Mês de "
            "Referencia",
            "XML Conta-Corrente Isolado da Entidade 2-CÂMARA MUNICIPAL não foi gerado para o Mês de "
            "Referencia",
            "XML Conta-Corrente Isolado da Entidade 3-FUNDAÇÃO CULTURAL não foi carregado para o Mês de "
            "Referencia"}));
    EXPECT_TRUE(x.m.BALANCETE_CONJUNTO);
    // This end is one with errors, not a refusal: the run did start, and the cleanup of the
    // journal had already taken entries 3 and 4.
    EXPECT_EQ(x.Descritor(), "");
    EXPECT_EQ(x.Trava(), "28/02/2011");
    EXPECT_EQ(x.Diario(), "1,2,5,6,7");

    // The chamber's files registered, the foundation extinct before the month's end: the package is produced
    // and registered for the own entity.
    Execucao y(
        "INSERT INTO DESCRITOR VALUES ('2', '03', '2011', 'CONTABIL');"
        "INSERT INTO DESCRITOR VALUES ('2', '03', '2011', 'CORRENTE');"
        "UPDATE TABEMPRESA SET DATA_EXT = '2011-03-30' WHERE EMPRESA = 3;");
    EXPECT_EQ(y.Gera(E(3, 1, {false, true, true})).fim, FimMensal::Limpa);
    EXPECT_EQ(y.g.chamadas, (std::vector<std::string>{"contabeis", "correntes"}));
    // The rows of entity 2 are the ones inserted above; the run itself adds the two of entity 1.
    EXPECT_EQ(y.Descritor(), "1/03/2011/CONTABIL,1/03/2011/CORRENTE,2/03/2011/CONTABIL,2/03/2011/CORRENTE");
    EXPECT_EQ(y.Trava(), "31/03/2011");
    EXPECT_EQ(y.Diario(), "1,2,5,6,7");

    // An entity whose type was never filled in is not the own kind: its files are still asked for.
    Execucao z(
        "INSERT INTO DESCRITOR VALUES ('2', '03', '2011', 'CONTABIL');"
        "INSERT INTO DESCRITOR VALUES ('2', '03', '2011', 'CORRENTE');"
        "UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 3;");
    // In SQL a null compared with a value is neither equal nor different, so a plain "different
    // from the own type" would silently leave entity 3 out. Its two findings show that it is still
    // counted.
    EXPECT_EQ(z.Gera(E(3, 1, {false, true, true})).fim, FimMensal::ComErros);
    EXPECT_EQ(z.log.Erros(),
              (std::vector<std::string>{"XML Conta-Contábil Isolado da Entidade 3-FUNDAÇÃO CULTURAL não foi "
                                        "carregado para o Mês de Referencia",
                                        "XML Conta-Corrente Isolado da Entidade 3-FUNDAÇÃO CULTURAL não foi "
                                        "carregado para o Mês de Referencia"}));
}

// Turns on grouping by Audesp code and gives entity 3 the code 100, which entity 1 has too.
// Entries 8 and 9 are alike except for their entity, so the cleanup should take 8, of entity 3,
// and leave 9, of entity 2.
const char* kAgrupado =
    "UPDATE CADCLI SET ADP_TIPOBALANC = 'G'; UPDATE TABEMPRESA SET CODAUDESP = 100 WHERE EMPRESA = 3;"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (8, 3, '111110100', "
    "'2011-06-30', 1, 0, 34);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (9, 2, '111110100', "
    "'2011-06-30', 1, 0, 34);";

TEST(ExecucaoMensal, GroupingByAudespCodeCleansAndRegistersEveryEntityOfTheCode) {
    Execucao x(kAgrupado);
    EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::Limpa);
    EXPECT_TRUE(x.m.GERA_CODIGO_AUDESP);
    // The shared code takes the place of the entity number, and the column to group by changes
    // with it.
    EXPECT_EQ(x.m.CODAUDESP, "100");
    EXPECT_EQ(x.m.CAMPO_ENTIDADE_AUDESP, " TABEMPRESA.CODAUDESP ");
    // Three documents for two entities make six rows, although each builder wrote its file once.
    EXPECT_EQ(
        x.Descritor(),
        "1/03/2011/CADASTRO,1/03/2011/CONTABIL,1/03/2011/CORRENTE,3/03/2011/CADASTRO,3/03/2011/CONTABIL,3/03/"
        "2011/CORRENTE");
    EXPECT_EQ(x.Diario(), "1,2,5,6,7,9");  // entity 3 shares the code: its closing entry went too
}

TEST(ExecucaoMensal, OneRefusedDescritorRowRollsBackEveryRowAndLeavesTheLock) {
    // The trigger refuses one of the six rows, Conta-Corrente of entity 3. The terminator is
    // changed around it because its body contains semicolons, which would otherwise end the
    // statement early.
    Execucao x(std::string(kAgrupado) +
               "CREATE EXCEPTION E_TESTE 'registro recusado';"
               "SET TERM ^ ;"
               "CREATE TRIGGER DESCRITOR_TESTE FOR DESCRITOR BEFORE INSERT AS BEGIN "
               "IF (NEW.ENTIDADE_ZUNT = '3' AND NEW.TIPO = 'CORRENTE') THEN EXCEPTION E_TESTE; END^"
               "SET TERM ; ^");
    EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::ErroDescritor);
    // Empty, so the rows accepted before the refusal went as well: they share one transaction. The
    // lock moves only after the registration, which is why it still stands at February.
    EXPECT_EQ(x.Descritor(), "");
    EXPECT_EQ(x.Trava(), "28/02/2011");
    const ui::Message& m = x.mun.tela.Last();
    EXPECT_EQ(m.title, "Erro");
    EXPECT_EQ(m.text, "Erro ao Gravar a Tabela Descritor!");
    EXPECT_EQ(m.icon, ui::Icon::Error);
    // The database's own text goes into the details, keeping the message itself plain.
    EXPECT_NE(m.details.find("registro recusado"), std::string::npos);
}

TEST(ExecucaoMensal, ResendFileIsOfferedForRegistersMarkedWithTheMonth) {
    const std::string pergunta =
        "Deseja Gerar o Arquivo de Reenvio dos Cadastros Contábeis referente ao Mês de Março?";
    {
        // REENVIO holds the month as text, so '3' matches a run for March. One marked row is
        // enough for the question.
        Execucao x("INSERT INTO DESPES (PKEMP, NEMPG, REENVIO) VALUES (1, '10', '3');");
        x.mun.tela.answers = {ui::Yes};
        EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::Limpa);
        EXPECT_EQ(x.mun.tela.shown[0].text, pergunta);
        EXPECT_EQ(x.mun.tela.shown[0].defaultButton, ui::No);
        // The resend file comes right after Cadastros and before the other documents, not at the
        // end.
        EXPECT_EQ(x.g.chamadas, (std::vector<std::string>{"cadastros", "reenvio", "contabeis", "correntes"}));
    }
    {
        // Suppliers are a second register that can carry the mark. The user accepts the file but
        // the builder does not write it, which counts as a finding, as for the regular documents.
        Execucao x("INSERT INTO DESFOR (CODIF, NOME, REENVIO) VALUES (1, 'FORNECEDOR', '3');");
        x.g.reenvio.escreve = false;
        x.mun.tela.answers = {ui::Yes};
        EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::ComErros);
        EXPECT_EQ(x.log.Erros(),
                  (std::vector<std::string>{"O arquivo de reenvio CADASTROS-CONTABEIS não foi gerado!"}));
    }
    {
        // Marked for another month: no question.
        Execucao x("INSERT INTO DESPES (PKEMP, NEMPG, REENVIO) VALUES (1, '10', '4');");
        EXPECT_EQ(x.Gera(E(3)).fim, FimMensal::Limpa);
        EXPECT_EQ(x.g.chamadas, (std::vector<std::string>{"cadastros", "contabeis", "correntes"}));
        // The first message is already the one of success, so no question came before it.
        EXPECT_EQ(x.mun.Mensagens()[0], kSucesso);
    }
}

TEST(ExecucaoMensal, PartialClosingReportsDetailWithBalanceOnAccountsWithoutBalance) {
    // A debit of 100 in June and a credit of 100 in July leave account 111110200 at 0.00, which is
    // the state in which detail with a balance becomes a finding.
    const std::string journal =
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (20, 1, '111110200', "
        "'2011-06-10', 100, 0, 4);"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (21, 1, '111110200', "
        "'2011-07-10', 0, 100, 4);";
    // The first two rows meet every condition: entity 1, month 13, the account without balance and
    // a detail of 50. Each of the other three fails one of them, as noted beside it.
    const std::string detalhe =
        "INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, MES, EXERC, CONTACONTABIL, SALDOFINAL) "
        "VALUES "
        "(1, 1, '13', '2011', '111110200', 50);"
        "INSERT INTO ADP_CCR_BANCARIO (CODIGO, ENTIDADE_ZUNT, MES, EXERC, CONTACONTABIL, SALDOFINAL) VALUES "
        "(1, 1, '13', '2011', '111110200', 50);"
        "INSERT INTO ADP_CCR_BANCARIO (CODIGO, ENTIDADE_ZUNT, MES, EXERC, CONTACONTABIL, SALDOFINAL) VALUES "
        "(2, 1, '13', '2011', '111110100', 50);"  // an account with a balance: no finding
        "INSERT INTO ADP_CCR_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, MES, EXERC, CONTACONTABIL, SALDOFINAL) "
        "VALUES "
        "(1, 1, '13', '2011', '111110200', 0);"  // no balance in the detail: no finding
        "INSERT INTO ADP_CCR_CRODES (CODIGO, ENTIDADE_ZUNT, MES, EXERC, CONTACONTABIL, SALDOFINAL) VALUES "
        "(1, 2, '13', '2011', '111110200', 50);";  // another entity: no finding
    Execucao x(journal + detalhe);
    EXPECT_EQ(x.Gera(E(13, 0, {false, true, false})).fim, FimMensal::ComErros);
    // The findings stand between two rules of 126 signs. Both lines read the same, because the
    // text names the account and not the table where the detail was found, so two tables give two
    // equal lines.
    const std::string regua(126, '='), achado =
                                           "CONTA CONTÁBIL 111110200 COM SALDO 0.00 POSSUI DETALHAMENTO COM "
                                           "SALDO QUE DEVE SER ZERADA ANTES DE "
                                           "ENVIAR O ENCERRAMENTO 13. ";
    EXPECT_EQ(x.log.Erros(), (std::vector<std::string>{regua, achado, achado, regua}));
    EXPECT_EQ(x.Descritor(), "");

    // Without such detail the partial closing ends clean and moves the lock to 31 December.
    Execucao y(journal);
    // The same journal without the detail rows, which shows that an account at zero is no finding
    // by itself.
    EXPECT_EQ(y.Gera(E(13, 0, {false, true, false})).fim, FimMensal::Limpa);
    EXPECT_EQ(y.Descritor(), "1/13/2011/CONTABIL");
    // Month 13 moves the lock although month 14 leaves it where it is.
    EXPECT_EQ(y.Trava(), "31/12/2011");
}

}  // namespace
