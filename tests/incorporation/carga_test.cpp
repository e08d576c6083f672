// Loading another entity's file on a fixture municipality: each kind and the closing months, the
// previous-exercise mode, the refusals and failures that must leave the database as it was, the delete of one
// kind, and the loader's own transaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "incorporation/cenario/CenarioCarga.h"
#include "xmlview/LeituraXml.h"

namespace fs = std::filesystem;
using namespace cenario_carga;
using Resultado = CarregaXml::Resultado;

namespace {

bool Contem(const std::vector<std::string>& mensagens, const std::string& texto) {
    for (const auto& m : mensagens)
        if (m.find(texto) != std::string::npos) return true;
    return false;
}

std::string Conteudo(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Rows of other entities and of the city hall that a load or a delete of the foundation's March must leave
// alone: its February, the city hall's March, a Cadastros row of 2010.
const char* kVizinhos = R"(
INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('3', '02', '2011', 'CORRENTE');
INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('1', '03', '2011', 'CORRENTE');
INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, SALDOINICIAL)
  VALUES (0, 3, 12345, '02', '2011', '111110100', 10.5);
INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL, SALDOINICIAL)
  VALUES (0, 1, 100, '03', '2011', '111110100', 20.25);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL) VALUES (3, 1, '111110100', 7);
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, MES, EXERC, FIXO, VARIAVEL) VALUES (0, 3, '03', '2010', 1, 1);
)";

}  // namespace

// Each kind loads its records into its tables, registers the month and says so; the closing months' roots
// carry "_13" and "_14" and the month comes from the header.
TEST(CargaXml, EachKindLoadsItsRecordsAndRegistersTheMonth) {
    struct Caso {
        const char* nome;
        int tipo, mes;
        std::string (*grava)(Municipio&);
        std::vector<std::pair<std::string, std::string>> contagens;  // query, expected
        const char* descritor;
    };
    const Caso casos[] = {
        {"Cadastros de março",
         0,
         3,
         [](Municipio& m) {
             TXMLDocument doc;
             CADASTROS(doc);
             return Grava(m, doc, "CadastrosContabeis_2011_MARCO.xml", 3);
         },
         {{"SELECT COUNT(*) FROM ADP_CAD_APLICACAO WHERE ENTIDADE_ZUNT = 3", "2"},
          {"SELECT COUNT(*) FROM ADP_CAD_BANCARIO WHERE ENTIDADE_ZUNT = 3", "2"},
          {"SELECT COUNT(*) FROM ADP_CAD_FORNECEDOR WHERE ENTIDADE_ZUNT = 3", "2"},
          {"SELECT COUNT(*) FROM ADP_CAD_GENERICA WHERE ENTIDADE_ZUNT = 3", "1"},
          {"SELECT COUNT(*) FROM ADP_CAD_HISTORICO WHERE ENTIDADE_ZUNT = 3", "2"},
          {"SELECT COUNT(*) FROM ADP_CAD_CONVENIOINICIAL WHERE ENTIDADE_ZUNT = 3", "1"},
          {"SELECT COUNT(*) FROM ADP_CAD_CONTRATOINICIAL WHERE ENTIDADE_ZUNT = 3", "1"},
          {"SELECT COUNT(*) FROM ADP_CAD_ADCONVENIO WHERE ENTIDADE_ZUNT = 3", "1"},
          {"SELECT COUNT(*) FROM ADP_CAD_ADCONTRATO WHERE ENTIDADE_ZUNT = 3", "1"}},
         "3|03|2011|CADASTRO"},
        {"Contas Contábeis do 13º",
         1,
         13,
         [](Municipio& m) {
             TXMLDocument doc;
             CONTAS_CONTABEIS(doc, 13, 5);
             return Grava(m, doc, "balancete_13.xml", 13);
         },
         {{"SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE UG = 3 AND MES = 13", "5"}},
         "3|13|2011|CONTABIL"},
        {"Contas Correntes do 14º",
         2,
         14,
         [](Municipio& m) {
             TXMLDocument doc;
             CONTAS_CORRENTES(doc, 14, 2);
             return Grava(m, doc, "correntes_14.xml", 14);
         },
         {{"SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_ZUNT = 3 AND MES = '14'", "2"},
          {"SELECT COUNT(*) FROM ADP_CCR_CROTRANPREV WHERE ENTIDADE_ZUNT = 3 AND MES = '14'", "2"},
          {"SELECT COUNT(*) FROM ADP_CCR_ANTECRECEITA WHERE ENTIDADE_ZUNT = 3 AND MES = '14'", "2"}},
         "3|14|2011|CORRENTE"},
        {"Contas Correntes de março",
         2,
         3,
         [](Municipio& m) {
             TXMLDocument doc;
             CONTAS_CORRENTES(doc, 3, 1);
             return Grava(m, doc, "correntes_03.xml", 3);
         },
         {{"SELECT COUNT(*) FROM ADP_CCR_EMISSAOEMPENHO WHERE ENTIDADE_ZUNT = 3 AND MES = '03'", "1"}},
         "3|03|2011|CORRENTE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Municipio m;
        std::string arquivo = c.grava(m);
        std::string bytes = Conteudo(arquivo);
        Municipio::Escolha e;
        e.tipo = c.tipo;
        e.mes = c.mes;
        e.arquivo = arquivo;
        EXPECT_EQ(m.Carrega(e), Resultado::Concluido) << ::testing::PrintToString(m.Mensagens());
        EXPECT_EQ(m.Mensagens().back(), "Registros do XML Gravados com Sucesso!!!");
        for (const auto& [sql, esperado] : c.contagens) EXPECT_EQ(m.Valores(sql), esperado) << sql;
        EXPECT_EQ(m.Valores("SELECT TRIM(ENTIDADE_ZUNT), MES, EXERC, TIPO FROM DESCRITOR"), c.descritor);
        EXPECT_FALSE(m.dm->Conexao.InTransaction());
        // The file is read, never rewritten.
        EXPECT_EQ(Conteudo(arquivo), bytes);
    }
}

namespace {

std::string Substitui(std::string texto, const std::string& de, const std::string& para) {
    size_t p = texto.find(de);
    if (p != std::string::npos) texto.replace(p, de.size(), para);
    return texto;
}

void Escreve(const std::string& arquivo, const std::string& texto) {
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << texto;
}

std::string CorrentesDeMarco(Municipio& m, const std::string& nome, int ano = 2011, int porTipo = 1,
                             int mes = 3) {
    TXMLDocument doc;
    CONTAS_CORRENTES(doc, mes, porTipo, ano);
    return Grava(m, doc, nome, mes);
}

// The foundation's March loaded before, and the neighbours' rows: what a refused load must not touch.
void MarcoJaCarregado(Municipio& m) {
    m.Executa(kVizinhos);
    Municipio::Escolha e;
    e.arquivo = CorrentesDeMarco(m, "marco_anterior.xml", 2011, 2);
    ASSERT_EQ(m.Carrega(e), Resultado::Concluido) << ::testing::PrintToString(m.Mensagens());
    ASSERT_EQ(m.Valores("SELECT COUNT(*) FROM ADP_CCR_EMISSAOEMPENHO WHERE ENTIDADE_ZUNT = 3"), "2");
    m.tela.shown.clear();
}

// A table that refuses the month's rows with `motivo`: the database's own refusal, met half-way through a load.
void RecusaMarco(Municipio& m, const std::string& tabela, const std::string& motivo) {
    m.Executa("CREATE EXCEPTION E_" + tabela + " '" + motivo + "';\n"
              "SET TERM ^ ;\n"
              "CREATE TRIGGER " + tabela + "_RECUSA FOR " + tabela + " BEFORE INSERT AS\n"
              "BEGIN IF (NEW.MES = '03') THEN EXCEPTION E_" + tabela + "; END^\n"
              "SET TERM ; ^\n");
}

}  // namespace

// A refused file changes nothing: the month loaded before (which a load deletes first) is still there, and
// the loader's transaction is not left open. Each refusal says why.
TEST(CargaXml, RefusedFilesLeaveTheDatabaseAsItWas) {
    struct Caso {
        const char* nome;
        std::function<void(Municipio&, Municipio::Escolha&)> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"raiz de outro tipo",
         [](Municipio& m, Municipio::Escolha& e) {
             TXMLDocument doc;
             CONTAS_CONTABEIS(doc, 3, 2);
             e.arquivo = Grava(m, doc, "balancete.xml", 3);
         },
         "Arquivo XML não é referente ao Arquivo Selecionado!!!"},
        {"inválido pelo schema do tribunal",
         [](Municipio& m, Municipio::Escolha& e) {
             e.arquivo = CorrentesDeMarco(m, "invalido.xml");
             Escreve(e.arquivo,
                     Substitui(Conteudo(e.arquivo), "<SaldoInicial>0.00<", "<SaldoInicial>0.001<"));
         },
         "Arquivo inválido!"},
        {"de outro exercício",
         [](Municipio& m, Municipio::Escolha& e) { e.arquivo = CorrentesDeMarco(m, "de2010.xml", 2010); },
         "Arquivo XML não é referente ao Exercício de 2011!!!"},
        {"Cadastros de outro exercício",
         [](Municipio& m, Municipio::Escolha& e) {
             TXMLDocument doc;
             CADASTROS(doc, 2010);
             e.tipo = 0;
             e.arquivo = Grava(m, doc, "Cadastros_MARCO.xml", 3);
         },
         "Arquivo XML não é referente ao Exercício de 2011!!!"},
        {"de outro mês",
         [](Municipio& m, Municipio::Escolha& e) {
             e.arquivo = CorrentesDeMarco(m, "abril.xml", 2011, 1, 4);
         },
         "Arquivo XML não é referente ao Mês Selecionado!!!"},
        {"entidade que não existe",
         [](Municipio& m, Municipio::Escolha& e) {
             e.arquivo = CorrentesDeMarco(m, "outra.xml");
             Escreve(e.arquivo,
                     Substitui(Conteudo(e.arquivo), "<gen:Entidade>12345<", "<gen:Entidade>99999<"));
         },
         "Código da Entidade do Audesp não Encontrada!!!"},
        {"de outra entidade",
         [](Municipio& m, Municipio::Escolha& e) {
             e.arquivo = CorrentesDeMarco(m, "camara.xml");
             e.entidade = "2";
         },
         "XML selecionado não pertence a Entidade selecionada!!!"},
        {"Cadastros sem o mês no nome",
         [](Municipio& m, Municipio::Escolha& e) {
             TXMLDocument doc;
             CADASTROS(doc);
             e.tipo = 0;
             // The folder names the month; the file does not.
             std::filesystem::create_directories(m.arquivos + "MARCO");
             e.arquivo = Grava(m, doc, "MARCO/Cadastros_03.xml", 3);
         },
         "Arquivo XML não é referente ao Mês Selecionado!!!"},
        {"com DOCTYPE",
         [](Municipio& m, Municipio::Escolha& e) {
             e.arquivo = CorrentesDeMarco(m, "doctype.xml");
             std::string t = Conteudo(e.arquivo);
             t.insert(t.find("<DetalheMovimentoMensal"), "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>\r\n");
             Escreve(e.arquivo, t);
         },
         "DOCTYPE"},
        {"o usuário não confirma",
         [](Municipio& m, Municipio::Escolha& e) {
             e.arquivo = CorrentesDeMarco(m, "nao.xml");
             e.respostas = {ui::No};
         },
         "serão excluídos para a Importação!!!"},
        {"com um schema próprio que tudo aceita",
         [](Municipio& m, Municipio::Escolha& e) {
             std::ofstream(m.arquivos + "tudo.xsd")
                 << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                    "targetNamespace=\"http://tribunal.example/audesp/xml/dadoscontabeis\">"
                    "<xs:element name=\"DetalheMovimentoMensal\"><xs:complexType><xs:sequence>"
                    "<xs:any processContents=\"skip\" maxOccurs=\"unbounded\"/></xs:sequence>"
                    "<xs:anyAttribute processContents=\"skip\"/></xs:complexType></xs:element></xs:schema>";
             e.arquivo = CorrentesDeMarco(m, "proprio.xml");
             std::string t = Conteudo(e.arquivo);
             t = Substitui(t, "../dadoscontabeis/AUDESP_CONTASCORRENTES_2011_A.XSD", m.arquivos + "tudo.xsd");
             Escreve(e.arquivo, Substitui(t, "<ContaContabil>", "<Intrusa/><ContaContabil>"));
         },
         "Arquivo inválido!"},
        {"sem o schema do tribunal",
         [](Municipio& m, Municipio::Escolha& e) {
             std::filesystem::remove(m.coletor +
                                     "cfg/Parametros/xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_2011_A.XSD");
             e.arquivo = CorrentesDeMarco(m, "sem_schema.xml");
         },
         "Sem o schema do tribunal o arquivo não pode ser validado nem carregado!"},
        {"arquivo que não existe",
         [](Municipio& m, Municipio::Escolha& e) { e.arquivo = m.arquivos + "nenhum.xml"; },
         "Arquivo Xml não Encontrado!"},
        {"bytes que não são XML",
         [](Municipio& m, Municipio::Escolha& e) {
             e.arquivo = m.arquivos + "aleatorio.xml";
             Escreve(e.arquivo, std::string("\x13\x9a\xff\x00\x7fPK\x03\x04 lixo <a>", 18));
         },
         "O arquivo aleatorio.xml não é um arquivo XML!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Municipio m;
        MarcoJaCarregado(m);
        const std::string antes = m.Retrato();
        Municipio::Escolha e;
        c.prepara(m, e);
        EXPECT_NE(m.Carrega(e), Resultado::Concluido);
        EXPECT_TRUE(Contem(m.Mensagens(), c.mensagem)) << ::testing::PrintToString(m.Mensagens());
        EXPECT_FALSE(Contem(m.Mensagens(), "Gravados com Sucesso"));
        EXPECT_FALSE(m.dm->Conexao.InTransaction());
        EXPECT_EQ(m.Retrato(), antes);
    }
}

// A file cut short (a copy or a transfer that stopped half-way) is refused saying that it ends before its
// tags close, naming the innermost open tag and the line of its '<': by the validation, and by the walk of a
// text that never went through it. Content after the root's end is the only thing called so; a comment never
// closed is named as such.
TEST(CargaXml, AFileCutShortIsToldToEndBeforeItsTagsClose) {
    Municipio m;
    const std::string inteiro = Conteudo(CorrentesDeMarco(m, "inteiro.xml"));
    const std::string antes = m.Retrato();
    auto ate = [&](const std::string& marca) {
        return inteiro.substr(0, inteiro.find(marca) + marca.size());
    };
    auto aberta = [&](const std::string& tag) {
        auto linha = std::count(inteiro.begin(), inteiro.begin() + inteiro.find("<" + tag + ">"), '\n') + 1;
        return "O arquivo termina antes do fim da tag '" + tag + "', aberta na linha " +
               std::to_string(linha) + ".";
    };
    struct Caso {
        const char* nome;
        std::string texto;
        std::string causa;
    };
    const Caso casos[] = {
        {"dentro de uma tag", ate("<ContaContabil"), aberta("DisponibilidadeFinanceira")},
        {"numa tag de fechamento", ate("<FonteRecursos>01</"), aberta("FonteRecursos")},
        {"no meio de um texto", ate("<SaldoInicial>0."), aberta("SaldoInicial")},
        {"depois de abrir um elemento", ate("<MovimentoContabil>"), aberta("MovimentoContabil")},
        {"depois de fechar um registro", ate("</DisponibilidadeFinanceira>\r\n"), aberta("ContasCorrentes")},
        {"no nome de uma tag depois de um registro", ate("</DisponibilidadeFinanceira>\r\n    <Dom"),
         aberta("ContasCorrentes")},
        {"conteúdo depois da raiz", inteiro + "<DetalheMovimentoMensal/>\r\n",
         "Há conteúdo depois do fim do documento."},
        // Whole, with a comment typed in and never closed: the comment is named, not the root's end.
        {"um comentário nunca fechado",
         inteiro.substr(0, inteiro.rfind("<DisponibilidadeFinanceira>")) + "<!-- conferir " +
             inteiro.substr(inteiro.rfind("<DisponibilidadeFinanceira>")),
         "Comentário sem fim ('-->' não encontrado)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Municipio::Escolha e;
        e.arquivo = m.arquivos + "cortado.xml";
        Escreve(e.arquivo, c.texto);
        m.tela.shown.clear();
        EXPECT_NE(m.Carrega(e), Resultado::Concluido);
        EXPECT_TRUE(Contem(m.Mensagens(), "CAUSA DO ERRO:" + c.causa))
            << ::testing::PrintToString(m.Mensagens());

        m.tela.shown.clear();
        CarregaXml carregador(*m.dm);
        carregador.ArqRef = 2;
        carregador.MesRef = 2;
        carregador.EdtEntidade = "3";
        EXPECT_NE(carregador.GRAVA_DOCUMENTO(c.texto), Resultado::Concluido);
        EXPECT_TRUE(Contem(m.Mensagens(), "CAUSA DO ERRO:" + c.causa))
            << ::testing::PrintToString(m.Mensagens());
        EXPECT_FALSE(m.dm->Conexao.InTransaction());
        EXPECT_EQ(m.Retrato(), antes);
    }
}

// A file written on one line (as other programs write them) with bad values, and one with a text of 12 MB:
// the message box quotes only the part of the line around the fault, and still says the reason and where it
// lies.
TEST(CargaXml, TheRefusalOfAFileOnOneLineQuotesOnlyAroundTheFault) {
    Municipio m;
    std::string umaLinha = Conteudo(CorrentesDeMarco(m, "inteiro.xml"));
    for (size_t p; (p = umaLinha.find("\r\n")) != std::string::npos;) umaLinha.erase(p, 2);
    std::vector<size_t> ruins;  // where the bad values' elements begin
    for (size_t p = 0, k = 0; (p = umaLinha.find("<SaldoInicial>0.00<", p)) != std::string::npos; ++p, ++k)
        if (k == 10 || k == 11 || k == 20) {
            umaLinha.insert(p + std::string("<SaldoInicial>0.00").size(), "1");
            ruins.push_back(p);
        }
    ASSERT_EQ(ruins.size(), 3u);
    ASSERT_GT(ruins.front(), 2 * xmlview::MAXIMO_LADO_TRECHO);
    ASSERT_GT(umaLinha.size() - ruins.back(), 2 * xmlview::MAXIMO_LADO_TRECHO);
    const size_t limite = 2 * xmlview::MAXIMO_LADO_TRECHO + 500;  // the quote, the reason and the labels

    Municipio::Escolha e;
    e.arquivo = m.arquivos + "uma_linha.xml";
    Escreve(e.arquivo, umaLinha);
    EXPECT_NE(m.Carrega(e), Resultado::Concluido);
    ASSERT_FALSE(m.tela.shown.empty());
    const ui::Message& caixa = m.tela.shown.front();
    EXPECT_LE(caixa.text.size(), limite);
    EXPECT_NE(caixa.text.find("LINHA:1\rCARACTER NA POSIÇÃO:" + std::to_string(ruins[0] + 1) +
                              "\rCAUSA DO ERRO:Elemento '{http://tribunal.example/audesp/xml/dadoscontabeis}"
                              "SaldoInicial': "),
              std::string::npos)
        << caixa.text.substr(0, 300);
    EXPECT_NE(caixa.text.find("'0.001'"), std::string::npos) << caixa.text.substr(0, 300);
    EXPECT_NE(caixa.text.find("<SaldoInicial>0.001</SaldoInicial>"), std::string::npos);
    for (size_t i = 1; i < ruins.size(); ++i)
        EXPECT_NE(caixa.details.find("1." + std::to_string(ruins[i] + 1) + ": "), std::string::npos)
            << caixa.details;

    // A text past what the reader takes, refused by the validation and by the walk of a text that never went
    // through it.
    std::string enorme = Conteudo(CorrentesDeMarco(m, "inteiro.xml"));
    const std::string municipio = "<gen:Municipio>";
    enorme.insert(enorme.find(municipio) + municipio.size(), std::string(12'000'000, '6'));
    Escreve(e.arquivo, enorme);
    m.tela.shown.clear();
    EXPECT_NE(m.Carrega(e), Resultado::Concluido);
    CarregaXml carregador(*m.dm);
    carregador.ArqRef = 2;
    carregador.MesRef = 2;
    carregador.EdtEntidade = "3";
    EXPECT_NE(carregador.GRAVA_DOCUMENTO(enorme), Resultado::Concluido);
    const std::vector<std::string> mensagens = m.Mensagens();
    ASSERT_EQ(std::count_if(mensagens.begin(), mensagens.end(),
                            [](const std::string& t) { return t.starts_with("Arquivo inválido!"); }),
              2);
    for (const std::string& t : mensagens) {
        if (!t.starts_with("Arquivo inválido!")) continue;
        EXPECT_LE(t.size(), limite);
        EXPECT_NE(t.find("CAUSA DO ERRO:Texto grande demais em um só elemento."), std::string::npos)
            << t.substr(0, 300);
        EXPECT_NE(t.find("66666"), std::string::npos);
    }
}

// The database refuses a row, or the registration, or a value cannot be converted half-way through the file:
// the rows already appended and the deletion of the month loaded before go back with the rest.
TEST(CargaXml, AFailedApplyOrRegistrationRollsEverythingBack) {
    {
        SCOPED_TRACE("um texto maior que a sua coluna");
        Municipio m;
        MarcoJaCarregado(m);
        const std::string antes = m.Retrato();
        Municipio::Escolha e;
        e.arquivo = CorrentesDeMarco(m, "longo.xml", 2011, 2);
        // A bank account number longer than its column, in the second record of kind 2.
        std::string t = Conteudo(e.arquivo);
        size_t segundo = t.find("<DomicilioBancario>", t.find("<DomicilioBancario>") + 1);
        size_t conta = t.find("<ContaCorrente>", segundo) + std::string("<ContaCorrente>").size();
        t.insert(conta, std::string(40, '9'));
        Escreve(e.arquivo, t);
        const size_t linha = static_cast<size_t>(std::count(t.begin(), t.begin() + segundo, '\n')) + 1;
        EXPECT_EQ(m.Carrega(e), Resultado::Mantem);
        ASSERT_FALSE(m.tela.shown.empty());
        // The record, the element and the column by name, not the engine's bare "string right truncation".
        EXPECT_EQ(m.tela.Last().text, "O registro DOMICILIOBANCARIO da linha " + std::to_string(linha) +
                                          " do arquivo XML não pode ser gravado: o campo CONTACORRENTE tem 45 "
                                          "caracteres e a coluna CONTACORRENTE de ADP_CCR_BANCARIO aceita no "
                                          "máximo 20.");
        EXPECT_EQ(m.Retrato(), antes);
        EXPECT_FALSE(m.dm->Conexao.InTransaction());
    }
    {
        SCOPED_TRACE("um registro que a tabela não aceita");
        Municipio m;
        MarcoJaCarregado(m);
        RecusaMarco(m, "ADP_CCR_BANCARIO", "conta recusada");
        const std::string antes = m.Retrato();
        Municipio::Escolha e;
        e.arquivo = CorrentesDeMarco(m, "recusado.xml", 2011, 2);
        EXPECT_EQ(m.Carrega(e), Resultado::Mantem);
        ASSERT_FALSE(m.tela.shown.empty());
        EXPECT_EQ(m.tela.Last().text, "Erro ao Gravar os Registros do XML!!!");
        EXPECT_NE(m.tela.Last().details.find("conta recusada"), std::string::npos)
            << m.tela.Last().details;  // the database's own reason behind the message
        EXPECT_EQ(m.Retrato(), antes);
        EXPECT_FALSE(m.dm->Conexao.InTransaction());
    }
    {
        SCOPED_TRACE("o registro em DESCRITOR é recusado");
        Municipio m;
        MarcoJaCarregado(m);
        RecusaMarco(m, "DESCRITOR", "registro recusado");
        const std::string antes = m.Retrato();
        Municipio::Escolha e;
        e.arquivo = CorrentesDeMarco(m, "registro.xml");
        EXPECT_EQ(m.Carrega(e), Resultado::Mantem);
        EXPECT_TRUE(Contem(m.Mensagens(), "Atenção: O seguinte erro ocorreu: \r\r"));
        EXPECT_TRUE(Contem(m.Mensagens(), "registro recusado"));
        EXPECT_EQ(m.tela.Last().text, "Erro ao Gravar os Registros do XML!!!");
        EXPECT_EQ(m.Retrato(), antes);
    }
    {
        SCOPED_TRACE("um valor que não se converte");
        Municipio m;
        MarcoJaCarregado(m);
        const std::string antes = m.Retrato();
        Municipio::Escolha e;
        e.arquivo = CorrentesDeMarco(m, "contrato.xml");
        // The contract number of kind 25 must be a number outside previous-exercise mode.
        std::string t = Conteudo(e.arquivo);
        size_t contrato = t.find("<gen:Numero>", t.find("<NumeroContrato>", t.find("<Contratos>")));
        t.replace(contrato + 12, 4, "12/A");
        Escreve(e.arquivo, t);
        EXPECT_THROW(m.Carrega(e), data::ConversionError);
        EXPECT_FALSE(m.dm->Conexao.InTransaction());
        EXPECT_EQ(m.Retrato(), antes);
    }
}

// Loading the same month again replaces it: the rows of the earlier load go, the new file's rows come.
TEST(CargaXml, LoadingAMonthAgainReplacesIt) {
    Municipio m;
    MarcoJaCarregado(m);
    Municipio::Escolha e;
    e.arquivo = CorrentesDeMarco(m, "de_novo.xml", 2011, 1);
    ASSERT_EQ(m.Carrega(e), Resultado::Concluido);
    for (const auto& mapa : carga::MAPAS_CONTAS_CORRENTES())
        EXPECT_EQ(
            m.Valores("SELECT COUNT(*) FROM " + mapa.tabela + " WHERE ENTIDADE_ZUNT = 3 AND MES = '03'"), "1")
            << mapa.tabela;
    EXPECT_EQ(m.Valores("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_ZUNT = '3' AND MES = '03'"), "1");
    // Every row has a number of its own.
    EXPECT_EQ(m.Valores("SELECT COUNT(DISTINCT CODIGO) FROM ADP_CCR_DISPONIBILIDADE"), "3");
}

// A delete removes the chosen kind of the chosen entity and month, with its registration: the other kinds,
// months, entities and the city hall's own rows stay. Cadastros rows without an exercise go with the month's.
TEST(CargaXml, ADeleteRemovesOneKindOfOneMonth) {
    Municipio m;
    MarcoJaCarregado(m);
    TXMLDocument cad, bal;
    CADASTROS(cad);
    CONTAS_CONTABEIS(bal, 3, 3);
    Municipio::Escolha e;
    e.tipo = 0;
    e.arquivo = Grava(m, cad, "Cadastros_Marco.xml", 3);
    ASSERT_EQ(m.Carrega(e), Resultado::Concluido);
    e.tipo = 1;
    e.arquivo = Grava(m, bal, "balancete.xml", 3);
    ASSERT_EQ(m.Carrega(e), Resultado::Concluido);
    m.Executa(
        "INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, MES, FIXO, VARIAVEL) VALUES (0, 3, '03', 9, "
        "9);");

    ASSERT_EQ(m.Exclui(2, 3, "3"), Resultado::Concluido);
    EXPECT_EQ(m.tela.Last().text, "Registros do Excluídos com Sucesso!!!");
    for (const auto& mapa : carga::MAPAS_CONTAS_CORRENTES())
        EXPECT_EQ(
            m.Valores("SELECT COUNT(*) FROM " + mapa.tabela + " WHERE ENTIDADE_ZUNT = 3 AND MES = '03'"),
            "0");
    EXPECT_EQ(m.Valores("SELECT ENTIDADE_ZUNT, MES, SALDOINICIAL FROM ADP_CCR_DISPONIBILIDADE ORDER BY 1"),
              "1|03|20.25,3|02|10.5");
    EXPECT_EQ(m.Valores("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE UG = 3 AND MES = 3"), "3");
    EXPECT_EQ(m.Valores("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE UG = 1"), "1");
    EXPECT_EQ(m.Valores("SELECT TRIM(ENTIDADE_ZUNT), MES, TIPO FROM DESCRITOR ORDER BY 1, 2, 3"),
              "1|03|CORRENTE,3|02|CORRENTE,3|03|CADASTRO,3|03|CONTABIL");

    ASSERT_EQ(m.Exclui(0, 3, "3"), Resultado::Concluido);
    EXPECT_EQ(m.Valores("SELECT EXERC FROM ADP_CAD_APLICACAO"), "2010");
    EXPECT_EQ(m.Valores("SELECT COUNT(*) FROM ADP_CAD_FORNECEDOR"), "0");
    EXPECT_EQ(m.Valores("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE UG = 3"), "3");

    // A month never loaded is deleted all the same.
    ASSERT_EQ(m.Exclui(1, 5, "3"), Resultado::Concluido);
    EXPECT_EQ(m.tela.Last().text, "Registros do Excluídos com Sucesso!!!");
    // Answering No deletes nothing.
    m.tela.answers = {ui::No};
    const std::string antes = m.Retrato();
    auto c = m.Carregador({});
    c->Excluir();
    c->ArqRef = 1;
    c->MesRef = 2;
    c->EdtEntidade = "3";
    EXPECT_EQ(c->Confirma(), Resultado::Mantem);
    EXPECT_EQ(m.Retrato(), antes);
}

// The loader begins and ends a transaction of its own: with another writer's work in progress on the
// connection it loads nothing, and neither commits nor rolls back that work.
TEST(CargaXml, AnotherWritersTransactionIsNeitherJoinedNorEnded) {
    Municipio m;
    m.dm->Conexao.StartTransaction();
    m.dm->Conexao.Execute(
        "INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('2', '01', '2011', 'CORRENTE')");
    Municipio::Escolha e;
    e.arquivo = CorrentesDeMarco(m, "marco.xml");
    EXPECT_EQ(m.Carrega(e), Resultado::Mantem);
    EXPECT_TRUE(Contem(m.Mensagens(), "Há outra gravação em andamento"));
    ASSERT_TRUE(m.dm->Conexao.InTransaction());
    m.dm->Conexao.Rollback();
    EXPECT_EQ(m.Valores("SELECT COUNT(*) FROM DESCRITOR"), "0");
    EXPECT_EQ(m.Valores("SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE"), "0");
}

// Previous-exercise mode: last year's closing Contas Correntes file is validated against last year's schema,
// its rows and registration carry last year, and amounts keep their value; a file of this year is refused.
TEST(CargaXml, PreviousExerciseModeLoadsLastYearsClosing) {
    Municipio m;
    Municipio::Escolha e;
    e.anoAnterior = true;
    e.mes = 14;
    e.arquivo = CorrentesDeMarco(m, "encerramento_2010.xml", 2010, 2, 14);
    ASSERT_EQ(m.Carrega(e), Resultado::Concluido) << ::testing::PrintToString(m.Mensagens());
    EXPECT_EQ(m.Valores("SELECT TRIM(ENTIDADE_ZUNT), MES, EXERC, TIPO FROM DESCRITOR"), "3|14|2010|CORRENTE");
    EXPECT_EQ(m.Valores("SELECT EXERC, MES, SALDOINICIAL, MOVIMENTOCREDITO FROM ADP_CCR_DISPONIBILIDADE "
                        "ORDER BY CODIGO"),
              "2010|14|0|0,2010|14|3137.17|1013.23");

    // Last year's schema is the one looked for.
    std::filesystem::remove(m.coletor +
                            "cfg/Parametros/xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_14_2010_A.XSD");
    m.tela.shown.clear();
    EXPECT_EQ(m.Carrega(e), Resultado::Mantem);
    EXPECT_TRUE(Contem(m.Mensagens(), "dadoscontabeis/AUDESP_CONTASCORRENTES_14_2010_A.XSD"));

    m.tela.shown.clear();
    e.arquivo = CorrentesDeMarco(m, "encerramento_2011.xml", 2011, 1, 14);
    std::filesystem::copy_file(
        m.coletor + "cfg/Parametros/xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD",
        m.coletor + "cfg/Parametros/xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_14_2010_A.XSD");
    const std::string antes = m.Retrato();
    EXPECT_EQ(m.Carrega(e), Resultado::Mantem);
    EXPECT_TRUE(Contem(m.Mensagens(), "Arquivo XML não é referente ao Exercício de 2010!!!"));
    EXPECT_EQ(m.Retrato(), antes);

    // A trial balance loaded in this mode is last year's closing balance: month -1.
    TXMLDocument bal;
    CONTAS_CONTABEIS(bal, 14, 2, 2010);
    e.tipo = 1;
    e.arquivo = Grava(m, bal, "balancete_2010.xml", 14);
    ASSERT_EQ(m.Carrega(e), Resultado::Concluido) << ::testing::PrintToString(m.Mensagens());
    EXPECT_EQ(m.Valores("SELECT DISTINCT MES, UG FROM CONPLA_TCE_MES"), "-1|3");
}

// What the window shows: the months registered for the entity and kind, the entities each mode offers.
TEST(CargaXml, StatusOfTheMonthsAndTheEntitiesOfEachMode) {
    Municipio m;
    m.Executa(kVizinhos);
    CarregaXml c(*m.dm);
    c.ArqRef = 2;
    c.MesRef = 0;
    EXPECT_EQ(c.StatusXML("3"), (std::set<std::string>{"02"}));
    EXPECT_EQ(c.StatusXML("1"), (std::set<std::string>{"03"}));
    c.ArqRef = 0;
    EXPECT_TRUE(c.StatusXML("3").empty());
    c.MesRef = -1;
    EXPECT_TRUE(c.StatusXML("1").empty());  // nothing shown until kind, month and entity are given

    EXPECT_EQ(m.Valores(c.SQL_ENTIDADES()), "2|CÂMARA MUNICIPAL,3|FUNDAÇÃO CULTURAL,4|FUNDO DE PREVIDÊNCIA");
    EXPECT_EQ(c.LOCALIZA_ENTIDADE("3"), "FUNDAÇÃO CULTURAL");
    EXPECT_EQ(c.LOCALIZA_ENTIDADE("1"), std::nullopt);
    EXPECT_EQ(c.LOCALIZA_ENTIDADE("x"), std::nullopt);
    c.Tag = 2;
    EXPECT_EQ(m.Valores(c.SQL_ENTIDADES()), "2|CÂMARA MUNICIPAL,4|FUNDO DE PREVIDÊNCIA,1|PREFEITURA");
    m.tela.shown.clear();
    EXPECT_EQ(c.LOCALIZA_ENTIDADE("1"), "PREFEITURA");
    EXPECT_TRUE(m.tela.shown.empty());
    EXPECT_EQ(c.LOCALIZA_ENTIDADE("4"), "FUNDO DE PREVIDÊNCIA");
    EXPECT_EQ(m.tela.Last().text,
              "É necessário carregar somente as entidades que prestam contas por esta instituição!");

    // An entity whose type was never filled in is one the joint package asks for: it is offered too.
    m.Executa("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (5, 'AUTARQUIA SEM TIPO', NULL);");
    c.Tag = 0;
    EXPECT_EQ(m.Valores(c.SQL_ENTIDADES()),
              "5|AUTARQUIA SEM TIPO,2|CÂMARA MUNICIPAL,3|FUNDAÇÃO CULTURAL,4|FUNDO DE PREVIDÊNCIA");
    EXPECT_EQ(c.LOCALIZA_ENTIDADE("5"), "AUTARQUIA SEM TIPO");
}
