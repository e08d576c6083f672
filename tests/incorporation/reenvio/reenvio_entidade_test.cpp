// The resend file of another entity's registers: the file of the foundation's March compared with the
// expected file, validated and loaded back through the loader in register-resend mode; the value rules of the
// sections; a failing section; the checks that stop a run before anything is written; the entity edit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/LogGeracao.h"
#include "fixtures/Esquema.h"
#include "incorporation/reenvio/CenarioReenvio.h"
#include "incorporation/reenvio/ReenvioEntidade.h"
#include "incorporation/reenvio/UCadastrosContabeis.h"

namespace fs = std::filesystem;
using namespace cenario_carga;
using namespace cenario_reenvio;
using reenvio::ReenvioEntidade;
using Resultado = ReenvioEntidade::Resultado;

namespace {

struct Reenvio {
    explicit Reenvio(const std::string& dados = kMarcados) : m(dados) {
        saida = (m.inst.Dir().Path() / "saida").string() + "/";
        fs::create_directories(saida);
        EscreveIni(m, saida);
        r.DataCriacao = "2011-04-05";
    }
    // Chooses the month (index) and the entity as the window does, and presses "Gerar arquivos".
    Resultado Gera(int mes, const std::string& entidade = "3") {
        r.RzMes = mes;
        r.editempresa = entidade;
        r.editempresaExit();
        return r.btngerarClick();
    }
    std::string Arquivo(const std::string& mes) const {
        return saida + "CadastrosContabeis_A_Reenvio_entidade_zunt_3_2011_" + mes + ".XML";
    }

    Municipio m;
    LogGravado log{*m.dm};
    ReenvioEntidade r{*m.dm, log};
    std::string saida;
};

std::vector<std::string> Linhas(const LogGeracao& log) {
    std::vector<std::string> r;
    for (const LinhaLog& l : log.Linhas())
        r.push_back(l.descricao + " " + l.registros + " " + std::to_string(l.imagem));
    return r;
}

void ComparaComEsperado(const std::string& texto, const std::string& nome) {
    std::string arquivo = DADOS_DE_TESTE() + "/reenvio/" + nome;
    std::string esperado = fs::exists(arquivo) ? fixtures::ReadFile(arquivo) : "";
    if (texto != esperado) std::ofstream(nome + ".obtido") << texto;
    EXPECT_EQ(texto, esperado) << "see " << nome << ".obtido in the test's working folder";
}

const char* kEsquema = "cadcontabeis/AUDESP_CADASTROSCONTABEIS_2011_A.XSD";

}  // namespace

// The foundation's March: only its rows marked "03", section by section in CODIGO order, with its own AUDESP
// code although it has no budget rows here; the file validates and loads back, replacing the loaded month.
TEST(ReenvioEntidade, TheMonthsFileOfTheEntityMatchesTheExpectedOneAndLoadsBack) {
    Reenvio t;
    ASSERT_EQ(t.Gera(2), Resultado::Gerado);
    const std::string arquivo = t.Arquivo("Março");
    ASSERT_EQ(t.r.Arquivo(), arquivo);
    ASSERT_TRUE(fs::exists(arquivo));
    ComparaComEsperado(TextoArquivo(arquivo), "fundacao_marco.xml");
    EXPECT_TRUE(fixtures::ValidoNoEsquema(arquivo, kEsquema));

    EXPECT_EQ(Linhas(t.log),
              (std::vector<std::string>{"Descritor 1 1", "CodigoAplicacao 2 1", "DomicilioBancario 2 1",
                                        "CredorFornecedorDevedor 3 1", "InscricaoGenerica 1 1",
                                        "HistoricoEmpenho 2 1", "ConvenioInicial 1 1", "ContratoInicial 1 1",
                                        "TermosAditivosConvenio 1 1", "TermosAditivosContrato 1 1"}));
    EXPECT_EQ(t.log.Linhas()[0].nome, "CadastrosContabeis_A_Reenvio_entidade_zunt_3_2011_Março.XML");
    EXPECT_EQ(t.m.Mensagens(), (std::vector<std::string>{
                                   "Arquivo Gerado com Sucesso!!!",
                                   "O ARQUIVO DEVERÁ SER ENVIADO PELO USUÁRIO AUDESP DA ENTIDADE 3 FUNDAÇÃO "
                                   "CULTURAL!!!"}));

    // Loaded back as the foundation's March registers: the month's rows are those of the file now.
    auto carga = t.m.Carregador({});
    carga->CADASTRO = "S";
    carga->Inserir();
    carga->MesRef = 2;
    carga->EdtEntidade = "3";
    carga->LblEntidade = "FUNDAÇÃO CULTURAL";
    carga->EdtLocal = arquivo;
    t.m.tela.answers = {ui::Yes, ui::Yes, ui::Yes};
    ASSERT_EQ(carga->Confirma(), CarregaXml::Resultado::Concluido) << t.m.Mensagens().back();
    EXPECT_EQ(
        t.m.Valores("SELECT FIXO, VARIAVEL, FUNDEB, NOME FROM ADP_CAD_APLICACAO WHERE ENTIDADE_ZUNT = 3 "
                    "ORDER BY CODIGO"),
        "110|0|N|GERAL,264|1|S|FUNDEB 60% MAGISTÉRIO");
    EXPECT_EQ(t.m.Valores("SELECT COUNT(*) FROM ADP_CAD_APLICACAO WHERE ENTIDADE_ZUNT = 4"), "1");
    EXPECT_EQ(
        t.m.Valores("SELECT TIPO, NUMERO FROM ADP_CAD_FORNECEDOR WHERE ENTIDADE_ZUNT = 3 ORDER BY CODIGO"),
        "01|46523015000135,02|12345678909,03|EX-778");
    EXPECT_EQ(t.m.Valores(
                  "SELECT NUMEROCONVENIO, DATATERMINO FROM ADP_CAD_CONVENIOINICIAL WHERE ENTIDADE_ZUNT = 3"),
              "12|2012-01-31");
    EXPECT_EQ(
        t.m.Valores("SELECT NUMEROCONVENIO, ANOCONVENIO FROM ADP_CAD_ADCONTRATO WHERE ENTIDADE_ZUNT = 3"),
        "34|2011");
}

// The month list's last item selects the closing period's marks ("13") and names the file with its blank; a
// month without marks writes the header alone, with every section's row at 0 records.
TEST(ReenvioEntidade, ClosingPeriodAndAMonthWithoutMarks) {
    Reenvio t;
    t.m.Executa("UPDATE ADP_CAD_GENERICA SET REENVIO = '13';");
    ASSERT_EQ(t.Gera(12), Resultado::Gerado);
    std::string encerramento = TextoArquivo(t.Arquivo("13º Encerramento "));
    EXPECT_NE(encerramento.find("<InscricaoGenerica Tipo=\"05\">"), std::string::npos);
    EXPECT_EQ(encerramento.find("<CodigoAplicacao>"), std::string::npos);

    ASSERT_EQ(t.Gera(5), Resultado::Gerado);
    std::string junho = TextoArquivo(t.Arquivo("Junho"));
    EXPECT_NE(junho.find("<gen:Entidade>12345</gen:Entidade>"), std::string::npos);
    EXPECT_EQ(junho.find("ListaCadastros"), std::string::npos);
    EXPECT_EQ(Linhas(t.log),
              (std::vector<std::string>{"Descritor 1 1", "CodigoAplicacao 0 1", "DomicilioBancario 0 1",
                                        "CredorFornecedorDevedor 0 1", "InscricaoGenerica 0 1",
                                        "HistoricoEmpenho 0 1", "ConvenioInicial 0 1", "ContratoInicial 0 1",
                                        "TermosAditivosConvenio 0 1", "TermosAditivosContrato 0 1"}));
    EXPECT_TRUE(fixtures::ValidoNoEsquema(t.Arquivo("Junho"), kEsquema));
}

// The value rules on single rows: the FUNDEB pair by the column's exact "N", the identification choice of any
// other type code, the parts of an element written only when not blank, a null legislation type.
TEST(ReenvioEntidade, ValueRulesOfTheSections) {
    Reenvio t(R"(
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, MES, EXERC, REENVIO, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (0, 3, '05', '2011', '05', 1, 2, 'n', 'MINUSCULA', 'INCLUSAO');
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, MES, EXERC, REENVIO, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (0, 3, '05', '2011', '05', NULL, 4, NULL, 'SEM FUNDEB', 'INCLUSAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, MES, EXERC, REENVIO, TIPO, NUMERO, NOME, CIDADE, OPERACAO)
  VALUES (0, 3, '05', '2011', '05', '05', '999', 'OUTRO', '  ', 'INCLUSAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, MES, EXERC, REENVIO, TIPO, NUMERO, NOME, UF, OPERACAO)
  VALUES (0, 3, '05', '2011', '05', NULL, '1', 'SO UF', 'SP', 'INCLUSAO');
INSERT INTO ADP_CAD_HISTORICO (CODIGO, ENTIDADE_ZUNT, MES, EXERC, REENVIO, NUMERO, ANO, NUMEROCONTRATO, ANOCONTRATO,
  UO, UE, HISTORICO, OPERACAO)
  VALUES (0, 3, '05', '2011', '05', '7', '2011', ' ', '2011', 1, 1, 'H', 'INCLUSAO');
INSERT INTO ADP_CAD_CONVENIOINICIAL (CODIGO, ENTIDADE_ZUNT, MES, EXERC, REENVIO, TIPODOCUMENTO, NUMERODOCUMENTO,
  NUMEROCONVENIO, TIPOLEGISLACAO, FONTERECURSO, CODIGOAPLICACAO, OPERACAO)
  VALUES (0, 3, '05', '2011', '05', '09', '55', '1/11', NULL, '01', NULL, 'INCLUSAO');
)");
    ASSERT_EQ(t.Gera(4), Resultado::Gerado);
    std::string maio = TextoArquivo(t.Arquivo("Maio"));
    for (const char* trecho : {
             "<CodigoAplicacaoFixoFUNDEB>1</CodigoAplicacaoFixoFUNDEB>\n"
             "      <CodigoAplicacaoVariavelFUNDEB>2</CodigoAplicacaoVariavelFUNDEB>",
             "<CodigoAplicacaoFixoFUNDEB>0</CodigoAplicacaoFixoFUNDEB>\n"
             "      <CodigoAplicacaoVariavelFUNDEB>4</CodigoAplicacaoVariavelFUNDEB>",
             "<Identificacao>\n        <gen:InscricaoGenerica Tipo=\"05\">\n          "
             "<gen:Numero>999</gen:Numero>",
             "<Nome>OUTRO</Nome>\n      <OperacaoCadastro>",
             "<gen:InscricaoGenerica Tipo=\"\">\n          <gen:Numero>1</gen:Numero>",
             "<Endereco>\n        <gen:UF>SP</gen:UF>\n      </Endereco>",
             "<NumeroContrato>\n        <gen:Ano>2011</gen:Ano>\n      </NumeroContrato>",
             "<gen:Numero>111</gen:Numero>",
             "<CodigoAplicacao/>",
             "<IdentificacaoFavorecido>\n        <gen:InscricaoGenerica Tipo=\"09\">",
             "<Legislacao Tipo=\"0\">",
         })
        EXPECT_NE(maio.find(trecho), std::string::npos) << trecho << "\n" << maio;
}

// A value that does not convert ends the run in the failing section: its row gets the error image, the
// error's text is shown, no closing messages, and the file of an earlier run of the same name is gone.
TEST(ReenvioEntidade, AFailingSectionEndsTheRunWithoutAFile) {
    Reenvio t;
    ASSERT_EQ(t.Gera(2), Resultado::Gerado);
    ASSERT_TRUE(fs::exists(t.Arquivo("Março")));
    t.m.Executa("UPDATE ADP_CAD_CONVENIOINICIAL SET NUMEROCONVENIO = 'S/N';");
    t.m.tela.shown.clear();
    EXPECT_EQ(t.Gera(2), Resultado::Falhou);
    EXPECT_FALSE(fs::exists(t.Arquivo("Março")));
    ASSERT_EQ(t.m.tela.shown.size(), 1u);
    EXPECT_EQ(t.m.tela.Last().title, "Atenção");
    EXPECT_NE(t.m.tela.Last().text.find("'S/N'"), std::string::npos);
    ASSERT_EQ(t.log.Linhas().size(), 7u);
    EXPECT_EQ(t.log.Linhas().back().descricao, "ConvenioInicial");
    EXPECT_EQ(t.log.Linhas().back().imagem, IMAGEM_ERRO);
}

// A file that cannot be written: the collector message, then the error; no success message.
TEST(ReenvioEntidade, AFailedSaveTellsAboutTheCollector) {
    Reenvio t;
    // a folder, not empty, where the file should go
    fs::create_directories(t.Arquivo("Março"));
    std::ofstream(t.Arquivo("Março") + "/dentro") << "x";
    EXPECT_EQ(t.Gera(2), Resultado::Falhou);
    std::vector<std::string> mensagens = t.m.Mensagens();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0],
              "Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!");
    EXPECT_EQ(t.log.Linhas().back().imagem, IMAGEM_ERRO);
}

// Every check that stops a run does so before anything is written: an earlier file of the same name stays as
// it was and the log stays empty. The entity must be one chosen from the list and carry its AUDESP code, not
// 0; the output folder must be set.
TEST(ReenvioEntidade, ChecksStopBeforeAnythingIsWritten) {
    struct Caso {
        const char* nome;
        int mes;
        std::string entidade;
        std::string dir;    // "-": the test's output folder
        std::string siafi;  // "-": a valid line
        const char* mensagem;
    };
    const std::string siafi = std::string(29, '.') + "6789 VAROZA";
    const Caso casos[] = {
        {"sem mês", -1, "3", "-", "-", "Informe o Mês de Referência!!! "},
        {"sem entidade", 2, " ", "-", "-", "Informe a Entidade a ser Gerada!!!"},
        {"entidade não escolhida", 2, "9", "-", "-", "Informe a Entidade a ser Gerada!!!"},
        {"entidade sem código", 2, "5", "-", "-",
         "A entidade 5 não tem o código Audesp fornecido pelo TCE. Entre na opção \"Configurações Iniciais\" "
         "e "
         "informe o codigo Audesp da entidade!"},
        {"entidade com código 0", 2, "6", "-", "-",
         "A entidade 6 não tem o código Audesp fornecido pelo TCE. Entre na opção \"Configurações Iniciais\" "
         "e informe o codigo Audesp da entidade!"},
        {"sem pasta", 2, "3", "", "-",
         "O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção "
         "\"Configurações "
         "Iniciais\" e  especifique!"},
        {"sem SIAFI", 2, "3", "-", "",
         "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
         "município!"},
        {"SIAFI curto", 2, "3", "-", std::string(29, '.'),
         "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
         "município!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Reenvio t;
        t.m.Executa(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (5, 'CONSORCIO', '3', NULL);"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (6, 'AUTARQUIA', '3', 0);");
        EscreveIni(t.m, c.dir == "-" ? t.saida : c.dir, c.siafi == "-" ? siafi : c.siafi);
        std::ofstream(t.Arquivo("Março")) << "anterior";
        EXPECT_NE(t.Gera(c.mes, c.entidade), Resultado::Gerado);
        ASSERT_FALSE(t.m.tela.shown.empty());
        EXPECT_EQ(t.m.tela.Last().text, c.mensagem);
        EXPECT_EQ(t.m.tela.shown.size(), 1u);
        EXPECT_EQ(fixtures::ReadFile(t.Arquivo("Março")), "anterior");
        EXPECT_TRUE(t.log.Linhas().empty());
        EXPECT_EQ(fs::directory_iterator(t.saida)->path().filename().string(),
                  "CadastrosContabeis_A_Reenvio_entidade_zunt_3_2011_Março.XML");
    }
}

// The entity edit accepts the entities the look-up offers: not the city hall (the client's own entity), not
// those that generate their own files, and nothing that is not a code. The file is named by the code found,
// whatever blanks or zeros were typed.
TEST(ReenvioEntidade, TheEntityEditAcceptsOnlyTheEntitiesOffered) {
    Reenvio t;
    t.m.Executa("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (5, 'CONSORCIO', '3', 500);");
    struct Caso {
        const char* digitado;
        bool aceito;
        const char* rotulo;
    };
    for (const Caso& c :
         {Caso{"3", true, "3 FUNDAÇÃO CULTURAL"}, Caso{" 5 ", true, "5 CONSORCIO"},
          Caso{" 003", true, "3 FUNDAÇÃO CULTURAL"}, Caso{"1", false, ""}, Caso{"2", false, ""},
          Caso{"4", false, ""}, Caso{"3 OR 1=1", false, ""}, Caso{"", true, ""}}) {
        t.r.editempresa = c.digitado;
        EXPECT_EQ(t.r.editempresaExit(), c.aceito) << c.digitado;
        EXPECT_EQ(t.r.labelempresa, c.rotulo) << c.digitado;
        EXPECT_EQ(t.r.Entidade.empty(), std::string(c.rotulo).empty()) << c.digitado;
        if (*c.rotulo) {
            t.r.RzMes = 2;
            EXPECT_EQ(t.r.btngerarClick(), Resultado::Gerado) << c.digitado;
            EXPECT_EQ(fs::path(t.r.Arquivo()).filename().string(),
                      "CadastrosContabeis_A_Reenvio_entidade_zunt_" + std::string(c.rotulo).substr(0, 1) +
                          "_2011_Março.XML")
                << c.digitado;
        }
    }
    auto codigos =
        t.m.Valores(ReenvioEntidade::SQL_ENTIDADES().replace(7, 1, "EMPRESA") + " ORDER BY EMPRESA");
    EXPECT_EQ(codigos, "3,5");
}

// Every child the sections write is declared by the resend model, so the written names are the model's.
TEST(ReenvioEntidade, TheSectionsWriteOnlyChildrenTheModelDeclares) {
    auto declarado = [](std::span<const TXMLChildInfo> filhos,
                        const std::string& nome) -> const TXMLChildInfo* {
        for (const TXMLChildInfo& f : filhos)
            if (f.name == nome) return &f;
        return nullptr;
    };
    ASSERT_EQ(reenvio::SECOES_REENVIO().size(), 9u);
    for (const reenvio::SecaoReenvio& s : reenvio::SECOES_REENVIO()) {
        EXPECT_NE(declarado(UCadastrosContabeis::TXMLListaCadastros_t::ChildList(), s.elemento), nullptr);
        for (const reenvio::FilhoReenvio& f : s.filhos) {
            std::string caminho = f.caminho;
            size_t barra = caminho.find('/');
            const TXMLChildInfo* filho = declarado(s.declarados(), caminho.substr(0, barra));
            ASSERT_NE(filho, nullptr) << s.elemento << "/" << caminho;
            if (f.regra == reenvio::Regra::InteiroFundeb) {
                EXPECT_NE(declarado(s.declarados(), caminho + "FUNDEB"), nullptr) << caminho;
            }
            if (barra != std::string::npos) {
                std::string resto = caminho.substr(barra + 1);
                ASSERT_NE(filho->children, nullptr) << caminho;
                std::string nome = resto[0] == '@' ? resto.substr(1) : resto;
                EXPECT_NE(declarado(filho->children(), nome), nullptr) << s.elemento << "/" << caminho;
            }
        }
    }
}

// The resend model: first touch creates a child at the end; appended records of one kind are siblings and the
// kind's accessor answers the first; the fourth identification choice; the legislation type as an integer.
TEST(ModeloReenvio, BindingBehaviour) {
    using namespace UCadastrosContabeis;
    TXMLDocument doc;
    TXMLCadastrosContabeis_t raiz = CRIA_CADASTROS_REENVIO(doc, "http://tribunal.example", "X");
    TXMLListaCadastros_t lista = raiz.ListaCadastros();
    auto primeiro = lista.Adiciona<TXMLCodigoAplicacao_t>("CodigoAplicacao");
    primeiro.NomeCodigoAplicacao("A");
    auto segundo = lista.Adiciona<TXMLCodigoAplicacao_t>("CodigoAplicacao");
    segundo.NomeCodigoAplicacao("B");
    EXPECT_EQ(lista.CodigoAplicacao().NomeCodigoAplicacao(), "A");
    EXPECT_EQ(primeiro.OperacaoCadastro(), "");  // read: created empty, last
    EXPECT_EQ(primeiro.ChildNode("OperacaoCadastro").ParentNode(), primeiro);

    auto convenio = lista.Adiciona<TXMLConvenioInicial_t>("ConvenioInicial");
    convenio.IdentificacaoFavorecido().Identifica("07", "42");
    EXPECT_EQ(convenio.IdentificacaoFavorecido().InscricaoGenerica().Tipo(), "07");
    EXPECT_EQ(convenio.IdentificacaoFavorecido().InscricaoGenerica().NodeName(), "gen:InscricaoGenerica");
    convenio.Legislacao().Tipo(int64_t{3});
    EXPECT_EQ(convenio.Legislacao().Attribute("Tipo"), "3");
    EXPECT_EQ(convenio.Legislacao().Tipo(), 3);
}
