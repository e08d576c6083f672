// The planning run ("&Gerar Arquivos") on the scenario: its checks and their messages, the items in their
// order, the stops inside items, the cancel request, errors that escape a generator, and the closing message
// of each ending.
#include "planning/comum/Execucao.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "fixtures/Amostra.h"
#include "planning/comum/Cenario.h"
#include "planning/comum/Suite.h"

using namespace cenario_planejamento;
namespace fs = std::filesystem;

namespace {

// The tests compare these texts whole with what the run shows, accents and the "\r" line breaks
// included, so a change of wording in the run has to be repeated here.
const char* kMarque = "Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!";
const char* kTipo = "Especifique primeiramente o tipo de pacote!";
const char* kQuadrimestre = "Informe o Quadrimestre de referência!";
const char* kSucesso = "Arquivos gerados com sucesso!";
const char* kComErros = "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!";
const char* kCancelada = "Operação Cancelada pelo Usuário!";
const char* kSemDelq = "Geração do Arquivo XML não Permitida!!!\rEfetue a Atualização do Módulo PPA/LDO!!!";
const char* kConversao =
    "Geração do Arquivo XML não Permitida!!!\rEntre no Módulo PPA\\LDO e efetue a Conversão dos Dados!!!";
// The initial register and the resend have fixed names. An updated register carries its
// quadrimester instead, counted from 1: index 0 gives the file ending in "01QUAD", index 1 the one
// ending in "02QUAD".
const char* kInicial = "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL.XML";
const char* kReenvio = "AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML";

// Stand-ins of the generators that later versions bring: they record their calls and do what the test says.
struct Chamadas {
    // The calls in the order they came, an updated file's with its month after a space: "LDO_ATUAL
    // 08", but plain "LDO_INICIAL".
    std::vector<std::string> lista;
    std::function<bool(PecasPlanejamento&, const std::string&)> acao;  // answers whether the file was written
    // Records the call before running the action, so a generator that throws still appears in the
    // list. With no action set, the answer is true, as if the file had been written.
    bool Chama(PecasPlanejamento& p, const std::string& nome) {
        lista.push_back(nome);
        return acao ? acao(p, nome) : true;
    }
};
// The three fakes share one Chamadas, which puts their calls in a single list and lets a test
// check the order across PPA, LDO and LOA. `c` has to be set before the first call, since the
// methods use it without a check.
struct PPAFalso : GeradorPPA {
    std::shared_ptr<Chamadas> c;
    bool PPA_ATUAL(PecasPlanejamento& p, const std::string& MES) override {
        return c->Chama(p, "PPA_ATUAL " + MES);
    }
};
struct LDOFalso : GeradorLDO {
    std::shared_ptr<Chamadas> c;
    bool LDO_INICIAL(PecasPlanejamento& p) override { return c->Chama(p, "LDO_INICIAL"); }
    bool LDO_ATUAL(PecasPlanejamento& p, const std::string& MES) override {
        return c->Chama(p, "LDO_ATUAL " + MES);
    }
};
struct LOAFalso : GeradorLOA {
    std::shared_ptr<Chamadas> c;
    bool LOA_INICIAL(PecasPlanejamento& p) override { return c->Chama(p, "LOA_INICIAL"); }
    bool LOA_ATUAL(PecasPlanejamento& p, const std::string& MES) override {
        return c->Chama(p, "LOA_ATUAL " + MES);
    }
};

// Starts from the real set of generators and replaces only PPA, LDO and LOA; the planning register
// and its resend still write their real files. Each fake gets `c` here, while its own type is at
// hand. The caller keeps its copy of the pointer to read the calls after the set has been moved
// into the run.
GeradoresPlanejamento ComFalsos(const std::shared_ptr<Chamadas>& c) {
    GeradoresPlanejamento g = GERADORES_PLANEJAMENTO();
    auto ppa = std::make_unique<PPAFalso>();
    ppa->c = c;
    auto ldo = std::make_unique<LDOFalso>();
    ldo->c = c;
    auto loa = std::make_unique<LOAFalso>();
    loa->c = c;
    g.ppa = std::move(ppa);
    g.ldo = std::move(ldo);
    g.loa = std::move(loa);
    return g;
}

// Every test here works on the suite's one installation, so whatever a test changes in the folder,
// the settings or the database must be put back. SetUp and TearDown see to the output files, the
// executable and the settings; database changes are undone by each test's Alteracao.
class ExecucaoPlanejamento : public SuitePlanejamento {
  protected:
    // Tests also call this by hand between two runs, to begin the second with an empty folder. It
    // removes the planning module's executable as well, so a test that needs it calls ModuloPPA()
    // afterwards.
    void SetUp() override {
        LimpaSaida(*inst_);
        // Removing a file that is not there only returns false, so no check is needed first.
        fs::remove(inst_->ExeFolder() + "/delq81.exe");
    }
    void TearDown() override {
        fs::remove(inst_->ExeFolder() + "/delq81.exe");
        // Some tests write their own settings section. Without this the next test would start
        // with, for example, a section that lacks the SIAFI code.
        inst_->GravaAudespIni(SecaoPadrao(inst_->Saida()));
    }
    // The planning module's executable beside the program (named in lower case: found without regard to
    // case).
    static void ModuloPPA() { std::ofstream(inst_->ExeFolder() + "/delq81.exe").put('\0'); }
};

using Textos = std::vector<std::string>;

// Each case is a run that must be refused: one warning, no file, no start announced, and the log
// left as it was. The database cases change one piece of data for the length of their pass; the
// settings cases write a section of their own.
TEST_F(ExecucaoPlanejamento, ChecksStopTheRunWithTheirMessageBeforeAnyFile) {
    struct Caso {
        const char* nome;
        // `tipo` is 0 for the initial package, 1 for the updated one and -1 for none chosen.
        // `quadrimestre` counts from 0, with -1 for none; only the updated type is refused for
        // lacking it, which is why the initial cases can leave it at -1.
        int tipo, quadrimestre;
        std::vector<int> itens;
        // `faz` is the SQL that creates the fault and `desfaz` the SQL that takes it back. An
        // empty `faz` leaves the database alone, and an empty `secaoIni` means the standard
        // settings section.
        std::string faz, desfaz, secaoIni;
        std::string mensagem;
        // Only the faults of the window's own choices name a field to focus. Those of the data and
        // the settings keep this default, and the test then expects no focus.
        FocoPlanejamento foco = FocoPlanejamento::Nenhum;
    };
    const std::string saida = inst_->Saida();
    const std::vector<Caso> casos = {
        {"SemItens", 0, -1, {}, "", "", "", kMarque, FocoPlanejamento::Itens},
        {"SemTipo", -1, -1, {ITEM_CADASTRO}, "", "", "", kTipo, FocoPlanejamento::Tipo},
        {"SemTipoSoReenvio", -1, 1, {ITEM_REENVIO}, "", "", "", kTipo, FocoPlanejamento::Tipo},
        {"AtualizadoSemQuadrimestre",
         1,
         -1,
         {ITEM_CADASTRO, ITEM_LDO, ITEM_LOA, ITEM_REENVIO},
         "",
         "",
         "",
         kQuadrimestre,
         FocoPlanejamento::Mes},
        {"EntidadeSemCodigo",
         0,
         -1,
         {ITEM_CADASTRO},
         "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 2",
         "UPDATE TABEMPRESA SET CODAUDESP = 3142 WHERE EMPRESA = 2",
         "",
         "Existem empresas sem especificação do codigo Audesp fornecido pelo TCE. Entre na opção "
         "\"Configurações "
         "Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!"},
        {"UnidadeOrcamentariaSemCodigo",
         0,
         -1,
         {ITEM_CADASTRO},
         "UPDATE TABORGAO SET CODAUDESP = NULL WHERE PODER = '01'",
         "UPDATE TABORGAO SET CODAUDESP = 1 WHERE PODER = '01'",
         "",
         "Existem Unidades Orçamentárias sem especificação do codigo audesp fornecido pelo TCE. Entre na "
         "opção "
         "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades Orçamentárias "
         "existentes!"},
        {"UnidadeExecutoraSemCodigo",
         0,
         -1,
         {ITEM_CADASTRO},
         "UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '010101'",
         "UPDATE TABUNIDADE SET CODAUDESP = 11 WHERE CODLO = '010101'",
         "",
         "Existem Unidades Executoras sem especificação do codigo audesp fornecido pelo TCE. Entre na opção "
         "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades Executoras "
         "existentes!"},
        {"SemEntidadeContabil",
         0,
         -1,
         {ITEM_CADASTRO},
         "UPDATE CADCLI SET EMPRESA = NULL",
         "UPDATE CADCLI SET EMPRESA = 1",
         "",
         "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
         "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!"},
        // An accounting entity without its code (one with no budget rows, which the first check does not
        // see): its files would say entity 0.
        {"EntidadeContabilSemCodigo",
         0,
         -1,
         {ITEM_CADASTRO},
         "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (5, 'FUNDO');\nUPDATE CADCLI SET EMPRESA = 5;",
         "UPDATE CADCLI SET EMPRESA = 1;\nDELETE FROM TABEMPRESA WHERE EMPRESA = 5;",
         "",
         "A entidade contábil 5 não possui o codigo Audesp fornecido pelo TCE. Entre na opção "
         "\"Configurações "
         "Iniciais\" e informe o codigo Audesp da entidade!"},
        {"SemMunicipio",
         0,
         -1,
         {ITEM_CADASTRO},
         "",
         "",
         "DIR2011=" + saida + "\r\n",
         "O código SIAFI do municipio não foi informado! Entre em \"Configurações Iniciais\" e informe!"},
        {"SemPasta",
         0,
         -1,
         {ITEM_CADASTRO},
         "",
         "",
         "SIAFI_CODIGO=ADOLFO                       6103\r\n",
         "O diretório onde serão salvos os arquivos XML não foi especificado! Entre em \"configurações "
         "Iniciais\" e "
         "especifique!"},
        {"PastaInexistente",
         0,
         -1,
         {ITEM_CADASTRO},
         "",
         "",
         SecaoPadrao(saida + "nao_existe/"),
         "O diretório " + saida + "nao_existe/ onde serão salvos os arquivos XML não existe!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Written on every pass, because the case before may have left a section of its own.
        inst_->GravaAudespIni(c.secaoIni.empty() ? SecaoPadrao(saida) : c.secaoIni);
        // Declared before the run, so it is destroyed after it: the data stay changed until the
        // pass is over and are restored before the next case. It stays null in cases without SQL.
        std::unique_ptr<Alteracao> alt;
        if (!c.faz.empty()) alt = std::make_unique<Alteracao>(*inst_, c.faz, c.desfaz);
        Execucao e(*inst_);
        // Findings of an earlier run are still in "Log Erros": the closing message must not speak of them.
        e.log.Erro("achado de uma geração anterior");
        int execucoes = 0;
        // Counts the announcements that the run has started or ended. A refusal comes before the
        // first of them, so the count must stay 0.
        e.p.AoExecutar = [&](bool) { ++execucoes; };
        EscolhasPlanejamento esc;
        esc.tipo = c.tipo;
        esc.quadrimestre = c.quadrimestre;
        for (int i : c.itens) esc.itens[i] = true;
        ResultadoPlanejamento r = e.p.btngerarClick(esc);
        EXPECT_EQ(r.fim, FimPlanejamento::Recusada);
        EXPECT_EQ(r.foco, c.foco);
        // Compares the whole list, so a second message after the refusal would also fail the case.
        EXPECT_EQ(e.Mensagens(), Textos{c.mensagem});
        EXPECT_EQ(e.tela.Last().title, "Atenção");
        EXPECT_EQ(e.tela.Last().icon, ui::Icon::Warning);
        EXPECT_TRUE(Arquivos().empty());
        EXPECT_EQ(execucoes, 0);
        EXPECT_FALSE(e.p.EmAndamento());
        // The log is cleared only once a run is accepted, so a refused one leaves the earlier
        // findings for the user to read.
        EXPECT_EQ(e.log.Erros().front(), "achado de uma geração anterior");
    }
}

TEST_F(ExecucaoPlanejamento, ClosingMessageOfACleanRunAndOfARunWithFindings) {
    {
        // The third quadrimester changed laws only, all of them complete.
        Execucao e(*inst_);
        e.log.Erro("achado de uma geração anterior");
        ResultadoPlanejamento r = e.Gera(1, 2, {ITEM_CADASTRO});
        EXPECT_EQ(r.fim, FimPlanejamento::Sucesso);
        EXPECT_EQ(e.Mensagens(), Textos{kSucesso});
        EXPECT_EQ(e.tela.Last().title, "OK");
        EXPECT_EQ(e.tela.Last().icon, ui::Icon::Information);
        EXPECT_TRUE(e.log.Erros().empty());  // the earlier run's findings were cleared when this one began
        EXPECT_EQ(Arquivos(), Textos{"AUDESP_CADASTRO_PLANEJAMENTO_03UAD.XML"});
    }
    {
        Execucao e(*inst_);
        // The same item as above, but for the initial package, whose data in this scenario do give
        // findings: the file is generated and the run ends in ComErros.
        ResultadoPlanejamento r = e.Gera(0, -1, {ITEM_CADASTRO});
        EXPECT_EQ(r.fim, FimPlanejamento::ComErros);
        EXPECT_EQ(e.Mensagens(), Textos{kComErros});
        // A run with findings also brings the "Log Erros" page to the front, the one its closing
        // message points to.
        EXPECT_EQ(e.log.PaginaAtual(), LogGeracao::LOG_ERROS);
        // This section has the folder but no SIAFI code. The same Execucao object is refused on
        // its next run, so the settings are read at each run and not kept from the first.
        EXPECT_FALSE(e.log.Erros().empty());
        // A stop in the next run speaks for itself, whatever "Log Erros" still holds.
        inst_->GravaAudespIni("DIR2011=" + inst_->Saida() + "\r\n");
        // Drops the first run's closing message, so that the list below holds the second run's
        // alone.
        e.tela.shown.clear();
        r = e.Gera(0, -1, {ITEM_CADASTRO});
        EXPECT_EQ(r.fim, FimPlanejamento::Recusada);
        EXPECT_EQ(e.Mensagens(), Textos{"O código SIAFI do municipio não foi informado! Entre em "
                                        "\"Configurações Iniciais\" e informe!"});
    }
}

// The output folder as the settings hold it: without a closing separator, or with the "\\" of a Windows
// installation; the file lands in the folder either way.
TEST_F(ExecucaoPlanejamento, FilesLandInTheOutputFolderWhateverItsClosingSeparator) {
    // Saida() ends with a separator; without its last character it is the bare folder path.
    std::string pasta = inst_->Saida();
    pasta.pop_back();
    for (const std::string& dir : {pasta, pasta + "\\"}) {
        SCOPED_TRACE(dir);
        // The second pass expects the same file name. Without clearing the folder, the file of the
        // first pass would satisfy it even if the second had been written elsewhere.
        SetUp();
        inst_->GravaAudespIni(SecaoPadrao(dir));
        Execucao e(*inst_);
        EXPECT_EQ(e.Gera(1, 2, {ITEM_CADASTRO}).fim, FimPlanejamento::Sucesso);
        EXPECT_EQ(Arquivos(), Textos{"AUDESP_CADASTRO_PLANEJAMENTO_03UAD.XML"});
    }
}

TEST_F(ExecucaoPlanejamento, ItemsRunInTheirOrderAndTheWindowIsHeldMeanwhile) {
    // The LDO item stops the run when this executable is absent, so it must be there for the items
    // after it to be reached.
    ModuloPPA();
    auto c = std::make_shared<Chamadas>();
    Execucao e(*inst_, ComFalsos(c));
    std::vector<bool> execucoes;
    e.p.AoExecutar = [&](bool sim) { execucoes.push_back(sim); };
    // Runs inside each generator call, where the run's state must already be filled in: year,
    // entity code, SIAFI code and output path. The checks are EXPECT and not ASSERT, because a
    // fatal assertion returns without a value and would not compile in a function that returns
    // bool.
    c->acao = [&](PecasPlanejamento& p, const std::string&) {
        EXPECT_TRUE(p.EmAndamento());
        EXPECT_EQ(p.Ano, "2011");
        EXPECT_EQ(p.CODIGO_ENTIDADE_AUDESP, "3141");
        EXPECT_EQ(p.CODIGO_SIAFI, "6103");
        EXPECT_EQ(p.CAMINHO_ARQUIVO("X.XML"), inst_->Saida() + "X.XML");
        return true;
    };
    e.Gera(1, 1, {ITEM_CADASTRO, ITEM_PPA, ITEM_LDO, ITEM_LOA, ITEM_REENVIO});
    // Quadrimester index 1 reaches all three generators as month "08".
    EXPECT_EQ(c->lista, (Textos{"PPA_ATUAL 08", "LDO_ATUAL 08", "LOA_ATUAL 08"}));
    // This list is sorted by name, so it cannot tell which file was written first; the log rows
    // below show that.
    EXPECT_EQ(Arquivos(), (Textos{"AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML", kReenvio}));
    // The register came before its resend.
    ASSERT_FALSE(e.log.Linhas().empty());
    EXPECT_EQ(e.log.Linhas().front().nome, "AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML");
    EXPECT_EQ(e.log.Linhas().back().nome, kReenvio);
    // One start and one end for the whole run, not a pair for each item.
    EXPECT_EQ(execucoes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(e.p.EmAndamento());
    EXPECT_EQ(e.Mensagens(), Textos{kComErros});

    // An initial package: no PPA, the LDO's reminder before it, both registers.
    SetUp();
    ModuloPPA();
    // Both runs share the same Chamadas. Its action stays set, so the state checks above apply to
    // the initial package too.
    c->lista.clear();
    Execucao i(*inst_, ComFalsos(c));
    i.Gera(0, -1, {ITEM_CADASTRO, ITEM_PPA, ITEM_LDO, ITEM_LOA, ITEM_REENVIO});
    // PPA is ticked but not called: an initial package skips it without a message or a stop.
    EXPECT_EQ(c->lista, (Textos{"LDO_INICIAL", "LOA_INICIAL"}));
    EXPECT_EQ(Arquivos(), (Textos{kInicial, kReenvio}));
    // Fatal, because the lines below index both messages.
    ASSERT_EQ(i.tela.shown.size(), 2u);
    EXPECT_EQ(i.tela.shown[0].kind, ui::Kind::Plain);
    EXPECT_EQ(i.tela.shown[0].text,
              "Efetue a conferencia das Metas Fiscais no Módulo PPA/LDO > Menu LDO > Digitação da LDO > "
              "Metas Fiscais, "
              "pois, após o armazenamento da LDO Inicial o mesmo não poderá ser alterado!");
    EXPECT_EQ(i.tela.shown[1].text, kComErros);
}

TEST_F(ExecucaoPlanejamento, ItemsWithoutTheirGeneratorAreLoggedAsNotGenerated) {
    ModuloPPA();
    GeradoresPlanejamento g = GERADORES_PLANEJAMENTO();
    // An empty pointer stands for a generator that is not there. The run must log it and go on.
    g.ppa.reset();
    g.ldo.reset();
    g.loa.reset();
    Execucao e(*inst_, std::move(g));
    ResultadoPlanejamento r = e.Gera(1, 0, {ITEM_PPA, ITEM_LDO, ITEM_LOA});
    EXPECT_EQ(r.fim, FimPlanejamento::ComErros);
    const std::string falta =
        " não foi gerado: o gerador deste arquivo ainda não está disponível nesta versão do sistema!";
    // Three findings in the order of the items: the first absent generator does not keep the run
    // from reaching the other two.
    EXPECT_EQ(e.log.Erros(),
              (Textos{"O arquivo PPA" + falta, "O arquivo LDO" + falta, "O arquivo LOA" + falta}));
    EXPECT_EQ(e.Mensagens(), Textos{kComErros});
    EXPECT_TRUE(Arquivos().empty());
}

TEST_F(ExecucaoPlanejamento, StopsInsideTheItemsKeepTheFilesWrittenBeforeThem) {
    auto c = std::make_shared<Chamadas>();
    {
        // Without the planning module's executable.
        Execucao e(*inst_, ComFalsos(c));
        e.log.Erro("achado de uma geração anterior");
        ResultadoPlanejamento r = e.Gera(0, -1, {ITEM_CADASTRO, ITEM_LDO, ITEM_LOA});
        EXPECT_EQ(r.fim, FimPlanejamento::Interrompida);
        EXPECT_EQ(e.Mensagens(), Textos{kSemDelq});
        EXPECT_EQ(Arquivos(), Textos{kInicial});
        EXPECT_TRUE(c->lista.empty());
    }
    {
        // The old program table still holds the plan: its data were never converted.
        ModuloPPA();
        // Moves the plan to the state before conversion: a row in the old table and none in the
        // new one. The second script empties the old table and inserts the programs again when the
        // block ends.
        Alteracao antigo(
            *inst_, "INSERT INTO PPAPROG (FIXTURE_LINHA) VALUES (1);\nDELETE FROM PPA_PROGRAMA;",
            std::string("DELETE FROM PPAPROG;\n") + kProgramasPPA);
        Execucao e(*inst_, ComFalsos(c));
        ResultadoPlanejamento r = e.Gera(1, 0, {ITEM_LDO, ITEM_LOA});
        EXPECT_EQ(r.fim, FimPlanejamento::Interrompida);
        EXPECT_EQ(e.Mensagens(), Textos{kConversao});
        EXPECT_TRUE(c->lista.empty());
    }
    // Checked after the block, once the change has been undone: the tests that follow need the six
    // programs back in the shared database.
    EXPECT_EQ(inst_->Valor("SELECT COUNT(*) FROM PPA_PROGRAMA"), "6");
}

TEST_F(ExecucaoPlanejamento, AGeneratorThatWritesNothingOrFailsNeverEndsInSuccess) {
    auto c = std::make_shared<Chamadas>();
    {
        // A file not written, for whatever reason, is said so.
        c->acao = [](PecasPlanejamento& p, const std::string& nome) {
            // `rfind(x, 0) == 0` asks whether the name starts with x. The answer is false only for
            // an LOA call in an initial package: "LOA_INICIAL" reports no file, any other call
            // reports one.
            return nome.rfind("LOA", 0) != 0 || !p.Inicial();
        };
        // Stays in place for the three blocks of this test, since SetUp is not called between
        // them.
        ModuloPPA();
        Execucao e(*inst_, ComFalsos(c));
        ResultadoPlanejamento r = e.Gera(0, -1, {ITEM_LOA});
        EXPECT_EQ(r.fim, FimPlanejamento::ComErros);
        EXPECT_EQ(e.log.Erros(), Textos{"O arquivo LOA não foi gerado!"});
        EXPECT_EQ(e.Mensagens(), Textos{kComErros});
    }
    {
        // An error that escapes a generator: on its row, in the findings, shown; nothing runs after it.
        c->lista.clear();
        c->acao = [](PecasPlanejamento& p, const std::string& nome) -> bool {
            // Opens a row in the log before the failure, so that there is one for the run to mark
            // with the error image.
            p.Log().Insere("Legislacao");
            if (nome.rfind("PPA", 0) == 0) throw std::runtime_error("falha de leitura do PPA");
            return true;
        };
        Execucao e(*inst_, ComFalsos(c));
        ResultadoPlanejamento r = e.Gera(1, 0, {ITEM_PPA, ITEM_LDO, ITEM_LOA});
        EXPECT_EQ(r.fim, FimPlanejamento::Erro);
        // The PPA call is listed although it threw, and the LDO and LOA are absent: an escaped
        // error ends the run at that item.
        EXPECT_EQ(c->lista, Textos{"PPA_ATUAL 04"});
        EXPECT_EQ(e.Mensagens(), Textos{"falha de leitura do PPA"});
        // The findings carry the text with "ERRO: " before it, while the message shown has the
        // text alone.
        EXPECT_EQ(e.log.Erros(), Textos{"ERRO: falha de leitura do PPA"});
        ASSERT_EQ(e.log.Linhas().size(), 1u);
        EXPECT_EQ(e.log.Linhas()[0].imagem, IMAGEM_ERRO);
    }
    {
        // The engine's own error (a table the database lacks) is shown through the error translation.
        c->lista.clear();
        c->acao = [](PecasPlanejamento& p, const std::string& nome) -> bool {
            p.Log().Insere("Legislacao");
            // The table does not exist, so the error comes from the database engine itself and not
            // from a plain exception with a ready text.
            if (nome.rfind("PPA", 0) == 0) p.DM().Conexao.Scalar("SELECT FIRST 1 LEI FROM PARAMORC_AUSENTE");
            return true;
        };
        Execucao e(*inst_, ComFalsos(c));
        EXPECT_EQ(e.Gera(1, 0, {ITEM_PPA}).fim, FimPlanejamento::Erro);
        ASSERT_FALSE(e.Mensagens().empty());
        EXPECT_EQ(e.Mensagens().front().rfind("A Tabela \"PARAMORC_AUSENTE\" não foi encontrada no banco de dados", 0),
                  0u)
            << e.Mensagens().front();
        // No message may carry the engine's raw wording, not even one shown after the translated
        // text.
        for (const auto& m : e.Mensagens()) EXPECT_EQ(m.find("Dynamic SQL Error"), std::string::npos) << m;
    }
}

TEST_F(ExecucaoPlanejamento, LawNumberWithoutDigitsEndsTheRunOnItsRowWithoutAFile) {
    // The decree has no law, so its own number, 'S/N', is the one that gets converted. Its date in
    // April puts it in the first quadrimester, the one this run asks for.
    Alteracao decreto(
        *inst_,
        "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, DATAPUB, HISTORICO) VALUES ('S/N', NULL, NULL, "
        "'2011-04-02', '2011-04-02', 'Decreto sem número')",
        "DELETE FROM CADDECRETO WHERE DECRETO = 'S/N'");
    Execucao e(*inst_);
    ResultadoPlanejamento r = e.Gera(1, 0, {ITEM_CADASTRO, ITEM_REENVIO});
    EXPECT_EQ(r.fim, FimPlanejamento::Erro);
    // The register fails before its file is written, and the resend, though ticked, does not run
    // after it.
    EXPECT_TRUE(Arquivos().empty());
    EXPECT_EQ(e.Mensagens(), Textos{"'S/N' não é um número de lei válido"});
    ASSERT_FALSE(e.log.Linhas().empty());
    EXPECT_EQ(e.log.Linhas().back().descricao, "Legislacao");
    EXPECT_EQ(e.log.Linhas().back().imagem, IMAGEM_ERRO);
    EXPECT_EQ(e.log.Erros().back(), "ERRO: 'S/N' não é um número de lei válido");
}

TEST_F(ExecucaoPlanejamento, CancelStopsTheRegisterAndEveryItemAfterIt) {
    {
        // Pressed while the programs are written: no file at all.
        Execucao e(*inst_);
        // The hook runs while the log is being processed, perhaps before any row exists, hence the
        // test for an empty list. It asks for the cancel as soon as the newest row is the one for
        // the programs.
        e.log.AoProcessar = [](LogGravado& l) {
            if (!l.Linhas().empty() && l.Linhas().back().descricao == "Programa") l.PedeCancelamento();
        };
        ResultadoPlanejamento r = e.Gera(0, -1, {ITEM_CADASTRO, ITEM_REENVIO});
        EXPECT_EQ(r.fim, FimPlanejamento::Cancelada);
        EXPECT_TRUE(Arquivos().empty());
        EXPECT_EQ(e.Mensagens(), Textos{kCancelada});
        EXPECT_EQ(e.tela.Last().icon, ui::Icon::Warning);
        EXPECT_FALSE(e.log.CANCELA());  // the request is withdrawn once the run has ended
    }
    {
        // Pressed once the register is written: the PPA does not follow.
        auto c = std::make_shared<Chamadas>();
        Execucao e(*inst_, ComFalsos(c));
        e.log.AoProcessar = [](LogGravado& l) {
            // The file's appearance is the signal that the register is done. The folder must hold
            // no such file beforehand, or the cancel would come too early.
            if (fs::exists(inst_->Saida() + "AUDESP_CADASTRO_PLANEJAMENTO_01QUAD.XML")) l.PedeCancelamento();
        };
        ResultadoPlanejamento r = e.Gera(1, 0, {ITEM_CADASTRO, ITEM_PPA});
        EXPECT_EQ(r.fim, FimPlanejamento::Cancelada);
        // A cancel does not take back a file already written.
        EXPECT_EQ(Arquivos(), Textos{"AUDESP_CADASTRO_PLANEJAMENTO_01QUAD.XML"});
        EXPECT_TRUE(c->lista.empty());
        EXPECT_EQ(e.Mensagens(), Textos{kCancelada});
    }
    {
        // Pressed while a generator that does not look at the request runs: the items after it do not run.
        SetUp();
        ModuloPPA();
        auto c = std::make_shared<Chamadas>();
        c->acao = [](PecasPlanejamento& p, const std::string&) {
            p.Log().PedeCancelamento();
            return true;
        };
        Execucao e(*inst_, ComFalsos(c));
        ResultadoPlanejamento r = e.Gera(1, 0, {ITEM_PPA, ITEM_LDO, ITEM_LOA});
        EXPECT_EQ(r.fim, FimPlanejamento::Cancelada);
        // The generator answered true, yet the run looks at the request before the next item, so
        // the LDO and LOA are not called.
        EXPECT_EQ(c->lista, Textos{"PPA_ATUAL 04"});
        EXPECT_EQ(e.Mensagens(), Textos{kCancelada});
    }
}

// The sample exercise that the README's main job installs: its planning register is complete.
TEST(AmostraPlanejamento, TheSampleGivesCleanRegistersInitialAndOfTheFirstQuadrimester) {
    // Has an installation of its own instead of the suite's, so nothing here depends on the
    // scenario's data or its cleaning.
    fixtures::TempDir dir;
    const std::string exe = dir.Str() + "/programa";
    fixtures::CRIA_INSTALACAO_AMOSTRA(dir.Str(), exe, 2011);
    // Runs the initial package and then the update of the first quadrimester. The index 0 passed
    // below matters only to the second; the initial file's name has no quadrimester.
    for (int tipo : {0, 1}) {
        SCOPED_TRACE(tipo);
        Execucao x(exe, fixtures::kCnpjAmostra);
        ResultadoPlanejamento r = x.Gera(tipo, 0, {ITEM_CADASTRO, ITEM_REENVIO});
        // On failure prints the first finding, which tells what the sample lacks; the test for an
        // empty list keeps front() from being called on nothing.
        EXPECT_EQ(r.fim, FimPlanejamento::Sucesso) << (x.log.Erros().empty() ? "" : x.log.Erros().front());
        ASSERT_FALSE(x.tela.shown.empty());
        EXPECT_EQ(x.tela.Last().text, kSucesso);
        const std::string saida = dir.Str() + "/ZUNT_8/CIDADE/ARQ2011/AUDESP/";
        std::string texto =
            LeArquivo(saida + (tipo == 0 ? kInicial : "AUDESP_CADASTRO_PLANEJAMENTO_01QUAD.XML"));
        EXPECT_NE(texto.find("<gen:Municipio>6101</gen:Municipio>"), std::string::npos);
        // The two registers differ in content as well as in name: program 0020 is looked for in
        // the initial one and 0030 in the update.
        EXPECT_NE(texto.find(tipo == 0 ? "<NumeroPrograma>0020</NumeroPrograma>"
                                       : "<NumeroPrograma>0030</NumeroPrograma>"),
                  std::string::npos);
        // The resend keeps its name in both passes, and the same law must be found in it each
        // time.
        EXPECT_NE(LeArquivo(saida + kReenvio).find("<aux:Numero>1620/2010</aux:Numero>"), std::string::npos);
    }
}

}  // namespace
