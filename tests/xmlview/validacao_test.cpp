#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <tuple>

#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"
#include "xmlview/EditorXml.h"
#include "xmlview/ValidacaoXml.h"

namespace fs = std::filesystem;
using xmlview::ResultadoXml;
using xmlview::ValidacaoXml;

namespace {

void Escreve(const fs::path& arquivo, const std::string& texto) {
    fs::create_directories(arquivo.parent_path());
    std::ofstream(arquivo, std::ios::binary) << texto;
}

// The family's schema of the tests: a month-14 current-accounts document whose simple types live in a
// second file of the schema folder (so includes are loaded from there).
const char* kEsquema14 = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:teste:dadoscontabeis"
           xmlns="urn:teste:dadoscontabeis" elementFormDefault="qualified">
  <xs:include schemaLocation="../generico/Tipos.xsd"/>
  <xs:element name="DetalheMovimentoMensal_14">
    <xs:complexType><xs:sequence>
      <xs:element name="Mes" type="TipoMes"/>
      <xs:element name="ContasCorrentes_14"><xs:complexType><xs:sequence>
        <xs:element name="DisponibilidadeFinanceira_14" maxOccurs="unbounded"><xs:complexType><xs:sequence>
          <xs:element name="ContaContabil" type="xs:string"/>
          <xs:element name="SaldoInicial" type="xs:decimal"/>
        </xs:sequence></xs:complexType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>
)";

const char* kTipos = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:teste:dadoscontabeis"
           xmlns="urn:teste:dadoscontabeis" elementFormDefault="qualified">
  <xs:simpleType name="TipoMes"><xs:restriction base="xs:integer">
    <xs:minInclusive value="1"/><xs:maxInclusive value="14"/>
  </xs:restriction></xs:simpleType>
</xs:schema>
)";

std::string Documento(
    const std::string& mes, const std::string& saldo,
    const std::string& referencia = "../dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD",
    const std::string& extra = "") {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
           "<DetalheMovimentoMensal_14 xmlns=\"urn:teste:dadoscontabeis\"\n"
           "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "  xsi:schemaLocation=\"urn:teste:dadoscontabeis " +
           referencia +
           "\">\n"
           "  <Mes>" +
           mes +
           "</Mes>\n"
           "  <ContasCorrentes_14>\n"
           "    <DisponibilidadeFinanceira_14>\n"
           "      <ContaContabil>111110100</ContaContabil>\n"
           "      <SaldoInicial>" +
           saldo + "</SaldoInicial>\n" + extra +
           "    </DisponibilidadeFinanceira_14>\n"
           "  </ContasCorrentes_14>\n"
           "</DetalheMovimentoMensal_14>\n";
}

class ValidacaoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        exe_ = dir_.Path() / "exe";
        coletor_ = dir_.Path() / "coletor";
        xsd_ = coletor_ / "cfg" / "Parametros" / "xsd";
        Escreve(coletor_ / "Coletor.bat", "@echo off\r\n");
        Escreve(xsd_ / "dadoscontabeis" / "AUDESP_CONTASCORRENTES_14_2011_A.XSD", kEsquema14);
        Escreve(xsd_ / "generico" / "Tipos.xsd", kTipos);
        Escreve(exe_ / "AUDESP.INI", "[PATH]\r\nFILEPRODUCAO2011=" + coletor_.string() + "/\r\n");
        dm_ = std::make_unique<TDM>(exe_.string(), ui_);
        dm_->ANO_EXERCICIO = "2011";
        dm_->MONTA_NOMES_XSD("2011");
    }
    std::string Arquivo(const std::string& texto, const std::string& nome = "arquivo.xml") {
        fs::path p = dir_.Path() / "saida" / nome;
        Escreve(p, texto);
        return p.string();
    }
    std::string EsquemaFamilia() const {
        return (xsd_ / "dadoscontabeis" / "AUDESP_CONTASCORRENTES_14_2011_A.XSD").string();
    }

    fixtures::TempDir dir_;
    fs::path exe_, coletor_, xsd_;
    ui::ScriptedUi ui_;
    std::unique_ptr<TDM> dm_;
};

TEST_F(ValidacaoTest, ValidFileIsValidatedAgainstTheFamilySchemaWithItsIncludes) {
    ValidacaoXml v(*dm_);
    ResultadoXml r = v.VALIDA(Arquivo(Documento("14", "150.00")));
    EXPECT_TRUE(r.ok) << (r.erros.empty() ? "" : r.erros.front().causa);
    EXPECT_EQ(fs::path(r.esquema), fs::path(EsquemaFamilia()));
    EXPECT_EQ(ui_.waitSteps, (std::vector<std::string>{"Carregando Arquivo...", "Validando..."}));
    v.INFORMA_RESULTADO(r);
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().title, "Atenção");
    EXPECT_EQ(ui_.Last().text, "Arquivo validado!");
}

// Each broken file reports the line and the column where the fault starts, and the line's own text.
TEST_F(ValidacaoTest, BrokenFilesReportLinePositionAndReason) {
    struct Caso {
        const char* nome;
        std::string texto;
        int linha, posicao;
        const char* causaContem;
        const char* textoLinha;
    };
    std::vector<Caso> casos = {
        {"valor fora do tipo", Documento("15", "150.00"), 5, 3, "Mes", "<Mes>15</Mes>"},
        {"decimal invalido", Documento("14", "12,50"), 9, 7, "SaldoInicial",
         "<SaldoInicial>12,50</SaldoInicial>"},
        {"elemento inesperado",
         Documento("14", "1.00", "../dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD",
                   "      <Extra>1</Extra>\n"),
         10, 7, "Extra", "<Extra>1</Extra>"},
        {"mal formado", "<?xml version=\"1.0\"?>\n<a>\n  <b>texto</c>\n</a>\n", 3, 0, "é fechada por 'c'",
         "<b>texto</c>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ValidacaoXml v(*dm_);
        ResultadoXml r = v.VALIDA(Arquivo(c.texto));
        ASSERT_FALSE(r.ok);
        ASSERT_FALSE(r.erros.empty());
        const auto& e = r.erros.front();
        EXPECT_EQ(e.linha, c.linha);
        if (c.posicao)
            EXPECT_EQ(e.posicao, c.posicao);
        else
            EXPECT_GT(e.posicao, 0);
        EXPECT_NE(e.causa.find(c.causaContem), std::string::npos) << e.causa;
        EXPECT_EQ(e.texto, c.textoLinha);
    }
}

// What the parser says of a text that is not well-formed reaches the accountant in Portuguese, with the names
// and values it gave, in the validation and in the tree alike.
TEST_F(ValidacaoTest, ParserReasonsAreGivenInPortuguese) {
    const std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    struct Caso {
        std::string texto;
        const char* causa;
        const char* seguinte = nullptr;  // the next message, where it matters
    };
    const std::vector<Caso> casos = {
        {d + "<a>\n  <b>texto</c>\n</a>\n", "A tag 'b', aberta na linha 3, é fechada por 'c'."},
        {d + "<a>\n  <b>texto</ b>\n</a>\n", "Era esperado '>'.",
         "A tag 'b', aberta na linha 3, é fechada por uma tag sem nome válido."},
        {d + "<a>\n  <b>texto</b>\n", "O arquivo termina antes do fim da tag 'a', aberta na linha 2."},
        {d + "<a/>\n<b/>\n", "Há conteúdo depois do fim do documento."},
        {d + "<a>Silva & Souza</a>\n",
         "Referência a entidade sem nome (o caractere '&' se escreve '&amp;' no texto)."},
        {d + "<a b=1/>\n", "Valor de atributo sem aspas."},
        {d + "<a b=\"1\" b=\"2\"/>\n", "O atributo 'b' aparece mais de uma vez."},
        {d + "<a b=\"x<y\"/>\n",
         "O caractere '<' não pode aparecer no valor de um atributo (escreve-se '&lt;')."},
        {d + "<a>JOS\xC9</a>\n",
         "O texto não está em UTF-8: indique a codificação do arquivo na declaração XML (bytes: 0xC9 0x3C 0x2F "
         "0x61)."},
        {d + "<a><!-- nota </a>\n", "Comentário sem fim ('-->' não encontrado)."},
        {d + "<a/>\n<!-- nota\n", "Comentário sem fim ('-->' não encontrado)."},
        {d + "<a><![CDATA[nota </a>\n", "Seção CDATA sem fim (']]>' não encontrado)."},
        {d + "<a><?nota x </a>\n", "Instrução de processamento 'nota' sem fim ('?>' não encontrado)."},
        {d + "<a><!-- a -- b --></a>\n", "Dois hífens seguidos ('--') dentro de um comentário."},
        {d + "<x:a/>\n", "O prefixo 'x' de 'a' não está declarado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.causa);
        const std::string arquivo = Arquivo(c.texto);
        ValidacaoXml v(*dm_);
        ResultadoXml r = v.VALIDA(arquivo);
        ASSERT_FALSE(r.erros.empty());
        EXPECT_EQ(r.erros.front().causa, c.causa);
        std::vector<xmlview::ErroXml> erros;
        xmlview::LE_ARQUIVO_XML(arquivo, erros);
        ASSERT_FALSE(erros.empty());
        EXPECT_EQ(erros.front().causa, c.causa);
        if (c.seguinte) {
            ASSERT_GE(r.erros.size(), 2u);
            EXPECT_EQ(r.erros[1].causa, c.seguinte);
        }
    }
    // A reason the table does not know is left as libxml2 gave it.
    EXPECT_EQ(xmlview::MOTIVO_DE_LEITURA_EM_PORTUGUES("Something else\nwith a second line"),
              "Something else\nwith a second line");
}

// The test schemas' 13th-period trial balance (tests/data), with a CDATA section, a comment and a processing
// instruction inside its root, and a '>' inside its root's schema location: valid against its schema.
std::string BalanceteDoDecimoTerceiro() {
    const char* dados = std::getenv("ZUNT_TEST_DATA");
    if (dados == nullptr) return {};
    std::string t = fixtures::ReadFile(std::string(dados) + "/xml/contas_contabeis_encerramento_13.xml");
    auto troca = [&](const std::string& de, const std::string& para) {
        const size_t p = t.find(de);
        if (p != std::string::npos) t.replace(p, de.size(), para);
    };
    troca("<EntidadeCtb>23456</EntidadeCtb>", "<EntidadeCtb><![CDATA[23456]]></EntidadeCtb>");
    troca("_13_2011_A.XSD\">", "_13_2011_A.XSD?v=1>0\">");
    troca("  <MovimentoMensal>\n    <CodigoContabil>\n      <ContaContabil>621",
          "  <!-- conta de controle: saldo > 0 -->\n  <?zunt-nota conta=\"621\" saldo=\"> 0\"?>\n"
          "  <MovimentoMensal>\n    <CodigoContabil>\n      <ContaContabil>621");
    return t;
}

// The line of the text's last character that is not blank, and that line without its blanks.
std::pair<int, std::string> UltimaLinha(const std::string& texto) {
    const size_t fim = texto.find_last_not_of(" \t\r\n");
    const size_t inicio = texto.rfind('\n', fim) + 1;  // npos + 1 == 0
    const size_t branco = texto.find_first_not_of(" \t", inicio);
    return {static_cast<int>(std::count(texto.begin(), texto.begin() + static_cast<long>(fim), '\n')) + 1,
            texto.substr(branco, fim + 1 - branco)};
}

// The line and the column (counted from 1, in characters of UTF-8) of byte p of a text.
std::pair<int, int> LinhaEColuna(const std::string& texto, size_t p) {
    const size_t inicio = p == 0 ? 0 : texto.rfind('\n', p - 1) + 1;
    const long caracteres = std::count_if(texto.begin() + static_cast<long>(inicio),
                                          texto.begin() + static_cast<long>(p),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return {static_cast<int>(std::count(texto.begin(), texto.begin() + static_cast<long>(p), '\n')) + 1,
            static_cast<int>(caracteres) + 1};
}

// The same text in UTF-16 (little-endian, with its byte order mark), from ASCII.
std::string Utf16(const std::string& ascii) {
    std::string t = "\xFF\xFE";
    for (char c : ascii) t += std::string{c, '\0'};
    return t;
}

// The messages of a text walked as a stream of nodes (the entity loader's walk).
std::vector<xmlview::ErroXml> DoLeitor(const std::string& texto) {
    xmlview::LeitorTextoXml leitor(texto, "");
    while (leitor.Le() == 1) {
    }
    return leitor.Erros();
}

// A file cut short (a copy or a transfer that stopped half-way), wherever the cut falls: its first message
// says it ends before the end of the innermost element whose start tag is whole, with the line of that
// element's '<' (or before the end of the root, when no start tag is whole yet), at the text's last
// character; no schema message comes ahead of it, none is about what the cut left half-written, and no word
// of the parser's own reaches the user. A text that ends inside a comment, a CDATA section or a processing
// instruction (cut there, or never closed) names that construct first, at its '<', and then the open element.
// A fault before the cut keeps its reason, first. The same from the validation of a file (the viewer's), of a
// text held in memory (the entity loader's), from the tree and the viewer's status bar, and from the loader's
// walk.
TEST_F(ValidacaoTest, AFileCutShortEndsBeforeItsTagsClose) {
    const std::string base = BalanceteDoDecimoTerceiro();
    ASSERT_FALSE(base.empty()) << "ZUNT_TEST_DATA names the tests' data folder";
    const std::string pasta = std::string(std::getenv("ZUNT_TEST_DATA")) + "/xsd";
    const std::string esquema = pasta + "/dadoscontabeis/AUDESP_CONTASCONTABEIS_13_2011_A.XSD";
    ASSERT_TRUE(xmlview::VALIDA_XML(Arquivo(base), esquema, pasta).ok);
    // The text up to the end of the n-th `marca`.
    auto ate = [&](const std::string& marca, int n = 1) {
        size_t p = std::string::npos;
        for (int i = 0; i < n; ++i) p = base.find(marca, p + 1);
        return base.substr(0, p + marca.size());
    };
    // The whole text with `inserido` typed before the n-th `marca`.
    auto antesDe = [&](const std::string& marca, int n, const std::string& inserido) {
        size_t p = std::string::npos;
        for (int i = 0; i < n; ++i) p = base.find(marca, p + 1);
        return base.substr(0, p) + inserido + base.substr(p);
    };
    const std::string raiz = "O arquivo termina antes do fim da tag raiz do documento.";
    const std::string comentario = "Comentário sem fim ('-->' não encontrado).";
    const std::string cdata = "Seção CDATA sem fim (']]>' não encontrado).";
    const std::string d = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    const std::string d8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Past line 65,535 the open tag's line is still its own.
    std::string longo = d + "<a>\n";
    for (int i = 0; i < 70000; ++i) longo += "  <b>1</b>\n";
    longo += "  <c\n     x=\"1\">\n    <b>12";
    // More schema faults than a result keeps, before the cut.
    const std::string registrosRuins = [] {
        std::string r;
        for (size_t i = 0; i < xmlview::MAXIMO_ERROS + 20; ++i)
            r += "  <MovimentoMensal>\n    <CodigoContabil>\n      <ContaContabil>1</ContaContabil>\n"
                 "      <EntidadeCtb>x</EntidadeCtb>\n    </CodigoContabil>\n  </MovimentoMensal>\n";
        return r;
    }();
    const std::string invalidos =
        ate("</Descritor>\n") + registrosRuins + "  <MovimentoMensal>\n    <CodigoContabil>\n      <Conta";
    // The schema's messages of those records, in a file that is whole.
    const ResultadoXml inteiros =
        xmlview::VALIDA_XML(Arquivo(ate("</Descritor>\n") + registrosRuins + "</BalanceteContabilGeral_13>\n"),
                            esquema, pasta);
    // A fault near the start of a file that is also cut.
    std::string trocada = ate("<MovimentoContabil>", 2);
    trocada.replace(trocada.find("</gen:AnoExercicio>"), 19, "</gen:Exercicio>");
    std::string eComercial = ate("<MovimentoContabil>", 2);
    eComercial.replace(eComercial.find("12345</EntidadeCtb>"), 5, "12 & 45");
    const std::string utf16 = Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a>\n  <b>1</b>\n  <b>23");

    struct Caso {
        const char* nome;
        std::string texto;
        // The first messages, in order; "<X" stands for the end's message naming element X, by its last start
        // tag in the text.
        std::vector<std::string> causas;
        std::string marca = {};  // the first message lies at the last `marca` of the text, else at its end
        size_t mensagens = 1;    // in the validation
        bool comEsquema = true;
        std::pair<int, int> lugar = {};  // the first message's line and column, where the text cannot tell them
    };
    const std::vector<Caso> casos = {
        {"numa tag de fechamento", ate("<EntidadeCtb>12345</"), {"<EntidadeCtb"}},
        {"no nome de uma tag de fechamento", ate("<EntidadeCtb>12345</Ent"), {"<EntidadeCtb"}},
        {"logo depois de um '<'", ate("</MovimentoMensal>\n  <"), {"<BalanceteContabilGeral_13"}},
        {"no nome de uma tag de abertura", ate("</MovimentoMensal>\n  <Mov"), {"<BalanceteContabilGeral_13"}},
        {"no nome de uma tag dentro de um registro", ate("<MovimentoCon"), {"<MovimentoMensal"}},
        {"no meio de um texto", ate("<EntidadeCtb>1"), {"<EntidadeCtb"}},
        {"depois de abrir um elemento", ate("<MovimentoContabil>"), {"<MovimentoContabil"}},
        {"depois de fechar um elemento", ate("</CodigoContabil>\n"), {"<MovimentoMensal"}},
        {"numa seção CDATA", ate("<![CDATA[234"), {cdata, "<EntidadeCtb"}, "<![CDATA[", 2},
        {"num comentário", ate("saldo > 0"), {comentario, "<BalanceteContabilGeral_13"}, "<!-- conta", 2},
        {"numa instrução de processamento",
         ate("saldo=\"> 0"),
         {"Instrução de processamento 'zunt-nota' sem fim ('?>' não encontrado).", "<BalanceteContabilGeral_13"},
         "<?zunt-nota",
         2},
        {"na declaração XML", ate("encoding=\"ISO"), {raiz}},
        {"depois da declaração XML", ate("?>\n"), {raiz}},
        {"num comentário antes da raiz", ate("ZUNTAVELORIDA"), {comentario, raiz}, "<!--*      ", 2},
        {"no nome da tag raiz", ate("<BalanceteConta"), {raiz}},
        {"entre os atributos da tag raiz", ate("xmlns:aux=\"http://tribunal.example/audesp/xml/auxiliar\" "),
         {raiz}},
        {"no valor de um atributo depois de um '>'", ate("XSD?v=1>"), {raiz}},
        {"depois de mais erros do schema que o resultado guarda", invalidos, {"<CodigoContabil"}, {},
         xmlview::MAXIMO_ERROS},
        {"mais de 65.535 linhas", longo, {"O arquivo termina antes do fim da tag 'b', aberta na linha 70005."}, {},
         1, false},
        // Never closed, in a whole file (after its own comment, CDATA section and processing instruction): what
        // the rest of the file became is not the fault.
        {"um comentário nunca fechado", antesDe("<MovimentoMensal>", 3, "<!-- conferir "),
         {comentario, "<BalanceteContabilGeral_13"}, "<!-- conferir", 2},
        {"uma seção CDATA nunca fechada", antesDe("</ContaContabil>", 3, "<![CDATA[ "),
         {cdata, "<ContaContabil"}, "<![CDATA[ ", 2},
        {"uma instrução de processamento nunca fechada", antesDe("<MovimentoMensal>", 3, "<?nota "),
         {"Instrução de processamento 'nota' sem fim ('?>' não encontrado).", "<BalanceteContabilGeral_13"},
         "<?nota", 2},
        {"um comentário nunca fechado depois da raiz", base + "<!-- nota\n", {comentario}, "<!-- nota"},
        // A fault before the cut.
        {"tags trocadas antes do corte", trocada, {"A tag 'AnoExercicio', aberta na linha 11, é fechada por 'Exercicio'."}},
        {"'&' solto antes do corte", eComercial,
         {"Referência a entidade sem nome (o caractere '&' se escreve '&amp;' no texto)."}},
        {"conteúdo depois da raiz", base + "<BalanceteContabilGeral_13/>\n", {"Há conteúdo depois do fim do documento."}},
        {"um texto fora do UTF-8 logo antes do corte", d8 + "<a>\n  <b>JOS\xC9 DA SILVA",
         {"O texto não está em UTF-8: indique a codificação do arquivo na declaração XML (bytes: 0xC9 0x20 0x44 "
          "0x41).",
          "<b"},
         "\xC9", 2, false},
        {"']]>' num texto logo antes do corte", d8 + "<a>\n  <b>JOS ]]> DA SILVA",
         {"A sequência ']]>' não é permitida no texto.", "<b"}, "]>", 2, false},
        {"um caractere de controle logo antes do corte", d8 + "<a>\n  <b>JOS \x01 DA SILVA",
         {"Caractere inválido no texto (código 1).", "<b"}, "\x01", 2, false},
        {"um caractere de controle no último caractere antes do corte", d8 + "<a>\n  <b>JOS \x01\n",
         {"Caractere inválido no texto (código 1).", "<b"}, "\x01", 2, false},
        // Encodings and columns.
        {"em UTF-16", utf16, {"O arquivo termina antes do fim da tag 'b', aberta na linha 4."}, {}, 1, false,
         {4, 8}},
        {"só o BOM do UTF-8", "\xEF\xBB\xBF", {"O documento está vazio."}, {}, 1, true, {1, 1}},
        {"colunas de letras acentuadas em ISO-8859-1", d + "<a>\n<b>\n    <Nome>\xC1\xC9\xCD\xD3\xDA", {"<Nome"},
         {}, 1, false, {4, 16}},
        {"colunas de letras acentuadas em UTF-8", d8 + "<a>\n<b>\n    <Nome>ÁÉÍÓÚ", {"<Nome"}, {}, 1, false,
         {4, 16}},
    };
    // Words of libxml2's own messages.
    const char* ingles[] = {"unparsable", "expected", "Couldn't", "Premature", "mismatch", "Extra content",
                            "StartTag", "EndTag", "AttValue", "construct", "not finished", "not terminated",
                            "never end", "Input is", "not allowed", "invalid"};
    // Each row checked apart: a row that fails hides none of the others.
    auto verifica = [&](const Caso& c) {
        std::vector<std::string> causas;
        for (const std::string& causa : c.causas) {
            if (!causa.starts_with("<")) {
                causas.push_back(causa);
                continue;
            }
            const std::string aberta = causa.substr(1);
            size_t p = c.texto.size();
            while ((p = c.texto.rfind("<" + aberta, p - 1)) != std::string::npos &&
                   std::string(" >\n").find(c.texto[p + 1 + aberta.size()]) == std::string::npos) {
            }
            ASSERT_NE(p, std::string::npos);
            causas.push_back("O arquivo termina antes do fim da tag '" + aberta + "', aberta na linha " +
                             std::to_string(LinhaEColuna(c.texto, p).first) + ".");
        }
        const std::string arquivo = Arquivo(c.texto);
        const std::string xsd = c.comEsquema ? esquema : "";
        ResultadoXml r = xmlview::VALIDA_XML(arquivo, xsd, pasta);
        ResultadoXml m = xmlview::VALIDA_TEXTO_XML(c.texto, arquivo, xsd, pasta);
        std::vector<xmlview::ErroXml> daArvore;
        EXPECT_FALSE(xmlview::LE_ARQUIVO_XML(arquivo, daArvore));
        for (const auto& erros : {r.erros, m.erros, daArvore, DoLeitor(c.texto)}) {
            ASSERT_GE(erros.size(), std::min(causas.size(), c.mensagens));
            for (size_t i = 0; i < causas.size() && i < erros.size(); ++i) EXPECT_EQ(erros[i].causa, causas[i]);
            for (const xmlview::ErroXml& e : erros)
                for (const char* palavra : ingles)
                    EXPECT_EQ(e.causa.find(palavra), std::string::npos) << e.causa;
            // Every way of reading the text puts the first message in one place.
            EXPECT_EQ(erros.front().linha, r.erros.front().linha);
            EXPECT_EQ(erros.front().posicao, r.erros.front().posicao);
        }
        EXPECT_EQ(r.erros.size(), c.mensagens);
        EXPECT_EQ(m.erros.size(), c.mensagens);
        const xmlview::ErroXml& primeiro = r.erros.front();
        if (c.lugar.first != 0) {
            EXPECT_EQ(std::pair(primeiro.linha, primeiro.posicao), c.lugar);
        } else if (!c.marca.empty()) {
            // At the construct's '<' (or the fault), quoting its line.
            const size_t p = c.texto.rfind(c.marca);
            ASSERT_NE(p, std::string::npos);
            EXPECT_EQ(primeiro.linha, LinhaEColuna(c.texto, p).first);
            if (c.marca.starts_with("<")) {
                EXPECT_EQ(primeiro.posicao, LinhaEColuna(c.texto, p).second);
                EXPECT_EQ(primeiro.texto.substr(primeiro.aqui, c.marca.size()), c.marca) << primeiro.texto;
            }
        } else if (causas.front().starts_with("O arquivo termina")) {
            // At the text's last character.
            auto [linha, texto] = UltimaLinha(c.texto);
            EXPECT_EQ(primeiro.linha, linha);
            EXPECT_EQ(primeiro.texto, texto);
        }
        // The viewer's status bar, as the text is typed.
        const xmlview::EstadoTexto estado = xmlview::EditorXml::ANALISA_TEXTO(c.texto);
        EXPECT_EQ(estado.painel2,
                  "Error in: " + std::to_string(primeiro.linha) + "." + std::to_string(primeiro.posicao));
        EXPECT_TRUE(estado.painel3.ends_with(": " + causas.front())) << estado.painel3;
        // What the result leaves out is counted as it is: the schema's messages of the records, past the
        // ones it keeps, and no message about the cut.
        if (c.mensagens == xmlview::MAXIMO_ERROS) {
            EXPECT_EQ(static_cast<long long>(r.erros.size()) + r.omitidos,
                      static_cast<long long>(inteiros.erros.size()) + inteiros.omitidos + 1);
            EXPECT_EQ(m.omitidos, r.omitidos);
        }
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        verifica(c);
    }
}

// A document cut at every byte, in UTF-8 (with a byte order mark and CRLF lines) and in UTF-16: every reading
// (the validation of a file and of a text, the tree and the viewer's status bar, the loader's walk) tells each
// cut alike, with the same first message at the same place, in Portuguese; the end's message names the
// innermost element whose start tag is whole by the line of its '<', after the comment, CDATA section or
// processing instruction the cut fell in, named at its '<'. The markup holds what could mislead a scanner: '>'
// in a comment, a processing instruction and attribute values, references, "</" in a CDATA section, tags over
// several lines, characters of two, three and four bytes.
TEST_F(ValidacaoTest, EveryCutOfADocumentIsToldAlikeByEveryReading) {
    const std::string utf8 =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!-- cabeçalho > com '>' -->\r\n"
        "<?zunt nota=\"a > b\"?>\r\n"
        "<r:Raiz xmlns:r=\"urn:x\" a=\"1 &gt; 0\"\r\n   b='x>y'>\r\n"
        "  <Nome>JOSÉ &amp; MARIA &#201;</Nome>\r\n"
        "  <Obs><![CDATA[a </b> ]] >]]></Obs>\r\n"
        "  <Vazio/>\r\n"
        "  <Mult\r\n     c=\"ção\"\r\n  >texto € 𝄞</Mult>\r\n"
        "  <!-- interno - x -->\r\n"
        "</r:Raiz>\r\n";
    const std::string utf16 = Utf16(
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<!-- c > d -->\n<Raiz a=\"1\"\n b='>'>\n"
        "  <Nome>A &amp; B</Nome>\n  <Obs><![CDATA[</b>]]></Obs>\n  <?p x?>\n</Raiz>\n");
    const std::string arquivo = Arquivo("", "cortado.xml");
    const std::regex fim("O arquivo termina antes do fim da tag '([^']+)', aberta na linha ([0-9]+)\\.");
    const char* construcoes[] = {"Comentário sem fim", "Seção CDATA sem fim", "Instrução de processamento"};
    for (const std::string* documento : {&utf8, &utf16}) {
        // Up to the root's end tag, less its last byte.
        for (size_t n = 0; n + 2 < documento->size(); ++n) {
            const std::string texto = documento->substr(0, n);
            SCOPED_TRACE((documento == &utf8 ? "UTF-8, " : "UTF-16, ") + std::to_string(n) + " bytes");
            Escreve(arquivo, texto);
            std::vector<xmlview::ErroXml> daArvore;
            EXPECT_FALSE(xmlview::LE_ARQUIVO_XML(arquivo, daArvore));
            const auto r = xmlview::VALIDA_XML(arquivo, "", "").erros;
            ASSERT_FALSE(r.empty());
            const xmlview::ErroXml& e = r.front();
            for (const auto& erros : {xmlview::VALIDA_TEXTO_XML(texto, arquivo, "", "").erros, daArvore,
                                      DoLeitor(texto)}) {
                ASSERT_FALSE(erros.empty());
                EXPECT_EQ(std::tuple(erros.front().causa, erros.front().linha, erros.front().posicao),
                          std::tuple(e.causa, e.linha, e.posicao));
            }
            const xmlview::EstadoTexto estado = xmlview::EditorXml::ANALISA_TEXTO(texto);
            EXPECT_EQ(estado.painel2, "Error in: " + std::to_string(e.linha) + "." + std::to_string(e.posicao));
            // A construct first, then the end; or the end alone (the root's, before any start tag is whole);
            // or, with no more than (a part of) a byte order mark, an empty document or the root's end.
            size_t i = 0;
            if (std::any_of(std::begin(construcoes), std::end(construcoes),
                            [&](const char* c) { return e.causa.starts_with(c); }))
                i = 1;
            ASSERT_GT(r.size(), i) << e.causa;
            std::smatch m;
            if (std::regex_match(r[i].causa, m, fim)) {
                // The element's last start tag in the text begins on the line named.
                std::string ascii = texto;
                if (documento == &utf16) {
                    ascii.clear();
                    for (size_t k = 2; k < texto.size(); k += 2) ascii += texto[k];
                }
                const std::regex abertura("<([A-Za-z]+:)?" + m[1].str() + "[ \r\n>]");
                size_t ultima = std::string::npos;
                for (auto a = std::sregex_iterator(ascii.begin(), ascii.end(), abertura); a != std::sregex_iterator();
                     ++a)
                    ultima = static_cast<size_t>(a->position());
                ASSERT_NE(ultima, std::string::npos) << r[i].causa;
                EXPECT_EQ(m[2].str(), std::to_string(LinhaEColuna(ascii, ultima).first));
            } else if (n <= 3) {
                EXPECT_TRUE(r[i].causa == "Documento XML vazio" || r[i].causa == "O documento está vazio." ||
                            r[i].causa == "Era esperada uma tag: '<' não encontrado." ||
                            r[i].causa == "O arquivo termina antes do fim da tag raiz do documento.")
                    << r[i].causa;
            } else {
                EXPECT_EQ(r[i].causa, "O arquivo termina antes do fim da tag raiz do documento.");
            }
        }
    }
}

// The quote of a message's box: a line of its own below the reason, "…" where the source line is cut.
std::string TrechoDaCaixa(const xmlview::ErroXml& e) {
    const std::string caixa = ValidacaoXml::MENSAGEM_ERRO(e);
    const size_t quebra = caixa.rfind('\r');
    EXPECT_EQ(caixa.substr(0, quebra).ends_with("CAUSA DO ERRO:" + e.causa), true) << caixa;
    return caixa.substr(quebra + 1);
}

// A file written on one line (as other programs write them): each message quotes only the part of the line
// around its fault, and its position is still the fault's column in the whole line, in the validation of a
// file (the viewer's) and of a text in memory (the entity loader's); its box quotes a few lines of that.
TEST_F(ValidacaoTest, AMessageOnALongLineQuotesItAroundTheFault) {
    std::string umaLinha =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
        "<DetalheMovimentoMensal_14 xmlns=\"urn:teste:dadoscontabeis\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"urn:teste:dadoscontabeis "
        "../dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD\">"
        "<Mes>14</Mes><ContasCorrentes_14>";
    for (int i = 0; i < 300; ++i)
        umaLinha += "<DisponibilidadeFinanceira_14><ContaContabil>111110100</ContaContabil><SaldoInicial>" +
                    std::string(i == 150 || i == 151 || i == 260 ? "12,50" : "1.00") +
                    "</SaldoInicial></DisponibilidadeFinanceira_14>";
    umaLinha += "</ContasCorrentes_14></DetalheMovimentoMensal_14>";
    std::vector<int> colunas;  // of each faulty element's '<'
    for (size_t p = 0; (p = umaLinha.find("<SaldoInicial>12,50", p)) != std::string::npos; ++p)
        colunas.push_back(static_cast<int>(p) + 1);
    ASSERT_EQ(colunas.size(), 3u);
    ASSERT_GT(umaLinha.size(), 8 * xmlview::MAXIMO_LADO_TRECHO);

    const std::string arquivo = Arquivo(umaLinha);
    ValidacaoXml v(*dm_);
    for (const ResultadoXml& r :
         {v.VALIDA(arquivo), xmlview::VALIDA_TEXTO_XML(umaLinha, arquivo, EsquemaFamilia(), xsd_.string())}) {
        ASSERT_EQ(r.erros.size(), colunas.size());
        for (size_t i = 0; i < colunas.size(); ++i) {
            SCOPED_TRACE(i);
            const xmlview::ErroXml& e = r.erros[i];
            EXPECT_EQ(e.linha, 1);
            EXPECT_EQ(e.posicao, colunas[i]);
            EXPECT_NE(e.causa.find("'12,50'"), std::string::npos) << e.causa;
            EXPECT_LE(e.texto.size(), 2 * xmlview::MAXIMO_LADO_TRECHO);
            EXPECT_NE(e.texto.find("<SaldoInicial>12,50</SaldoInicial>"), std::string::npos);
            const std::string trecho = TrechoDaCaixa(e);
            EXPECT_LT(trecho.size(), 300u);
            EXPECT_NE(trecho.find("<SaldoInicial>12,50</SaldoInicial>"), std::string::npos) << trecho;
        }
    }
}

// A text that is not well-formed, on one line: the validation, the tree, their boxes and the viewer's status
// bar quote the line around the fault.
TEST_F(ValidacaoTest, AParserMessageOnALongLineQuotesItAroundTheFault) {
    std::string umaLinha = "<?xml version=\"1.0\"?><r>";
    for (int i = 0; i < 2000; ++i) umaLinha += i == 1500 ? "<b>9</c>" : "<b>1</b>";
    umaLinha += "</r>";
    const std::string arquivo = Arquivo(umaLinha);
    std::vector<xmlview::ErroXml> daArvore;
    EXPECT_FALSE(xmlview::LE_ARQUIVO_XML(arquivo, daArvore));
    // The parser gives the column where it stood: past the closing tag.
    const int coluna = static_cast<int>(umaLinha.find("</c>") + std::string("</c>").size()) + 1;
    for (const auto& erros : {xmlview::VALIDA_XML(arquivo, "", "").erros,
                              xmlview::VALIDA_TEXTO_XML(umaLinha, arquivo, "", "").erros, daArvore}) {
        ASSERT_FALSE(erros.empty());
        const xmlview::ErroXml& e = erros.front();
        EXPECT_EQ(e.causa, "A tag 'b', aberta na linha 1, é fechada por 'c'.");
        EXPECT_EQ(e.linha, 1);
        EXPECT_EQ(e.posicao, coluna);
        EXPECT_LE(e.texto.size(), 2 * xmlview::MAXIMO_LADO_TRECHO);
        EXPECT_NE(e.texto.find("<b>9</c>"), std::string::npos);
        const std::string trecho = TrechoDaCaixa(e);
        EXPECT_LT(trecho.size(), 300u);
        EXPECT_NE(trecho.find("<b>9</c>"), std::string::npos) << trecho;
    }
    const xmlview::EstadoTexto estado = xmlview::EditorXml::ANALISA_TEXTO(umaLinha);
    EXPECT_EQ(estado.painel2, "Error in: 1." + std::to_string(coluna));
    EXPECT_NE(estado.painel3.find("<b>9</c>"), std::string::npos);
    EXPECT_LE(estado.painel3.size(), 2 * xmlview::MAXIMO_LADO_TRECHO + 100);
}

// A text of 12 MB in one element, past what the reader takes: its message quotes a few KB of it, in the
// validation of a file and of a text in memory.
TEST_F(ValidacaoTest, AHugeTextIsQuotedOnlyAroundTheFault) {
    const std::string texto = "<?xml version=\"1.0\"?>\n<r><a>" + std::string(12'000'000, 'x') + "</a></r>\n";
    const std::string arquivo = Arquivo(texto);
    for (const ResultadoXml& r :
         {xmlview::VALIDA_XML(arquivo, "", ""), xmlview::VALIDA_TEXTO_XML(texto, arquivo, "", "")}) {
        ASSERT_FALSE(r.erros.empty());
        const xmlview::ErroXml& e = r.erros.front();
        EXPECT_EQ(e.linha, 2);
        EXPECT_GT(e.posicao, 0);
        EXPECT_EQ(e.causa, "Texto grande demais em um só elemento.");
        EXPECT_LE(e.texto.size(), 2 * xmlview::MAXIMO_LADO_TRECHO);
        EXPECT_NE(e.texto.find("xxxx"), std::string::npos);
    }
}

// Files built to hurt the reader: each is refused or reported with its true line and source text, quickly and
// in bounded memory, by the validation (a stream) and by the tree the report and the viewer read.
TEST_F(ValidacaoTest, HostileFilesAreReportedAtTheirTrueLine) {
    const std::string declaracao = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    // Past line 65,535: a Contas Correntes file reaches it at about 3,800 records.
    std::string longo = Documento("14", "1.00");
    std::string registro =
        "    <DisponibilidadeFinanceira_14>\n      <ContaContabil>111110100</ContaContabil>\n"
        "      <SaldoInicial>2.00</SaldoInicial>\n    </DisponibilidadeFinanceira_14>\n";
    std::string registros;
    for (int i = 0; i < 17600; ++i) registros += registro;
    registros +=
        "    <DisponibilidadeFinanceira_14>\n      <ContaContabil>111110199</ContaContabil>\n"
        "      <SaldoInicial>9,99</SaldoInicial>\n    </DisponibilidadeFinanceira_14>\n";
    longo.insert(longo.find("  </ContasCorrentes_14>"), registros);
    std::string entidade(50000, 'x'), referencias;
    for (int i = 0; i < 50000; ++i) referencias += "&e;";

    struct Caso {
        const char* nome;
        std::string texto;
        int linha;
        const char* causa;
        std::string textoLinha;
        // What the tree reads, when it differs from the validation (line, reason).
        std::optional<std::pair<int, const char*>> arvore = std::nullopt;
    };
    std::vector<Caso> casos = {
        {"vazio", "", 1, "Documento XML vazio", ""},
        {"DOCTYPE",
         declaracao + "<!DOCTYPE DetalheMovimentoMensal_14>\n" +
             Documento("14", "1.00").substr(declaracao.size()),
         2, "DOCTYPE", "<!DOCTYPE DetalheMovimentoMensal_14>"},
        {"expansao de entidade",
         declaracao + "<!DOCTYPE r [<!ENTITY e \"" + entidade + "\">]>\n<r>" + referencias + "</r>\n", 2,
         "DOCTYPE", ""},
        {"aninhamento profundo",
         declaracao +
             [] {
                 std::string a;
                 for (int i = 0; i < 5000; ++i) a += "<a>";
                 return a;
             }() +
             "\n",
         2, "aninhados demais", ""},
        {"mais de 65.535 linhas", longo, 70413, "SaldoInicial", "<SaldoInicial>9,99</SaldoInicial>",
         std::pair{0, ""}},
        {"codificacao errada",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <Nome>JOS\xC9 DA CONCEI\xC7\xC3O</Nome>\n</r>\n",
         3, "não está em UTF-8", "<Nome>JOSÉ DA CONCEIÇÃO</Nome>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::string arquivo = Arquivo(c.texto);
        ValidacaoXml v(*dm_);
        ResultadoXml r = v.VALIDA(arquivo);
        ASSERT_FALSE(r.ok);
        ASSERT_FALSE(r.erros.empty());
        EXPECT_EQ(r.erros.front().linha, c.linha);
        EXPECT_NE(r.erros.front().causa.find(c.causa), std::string::npos) << r.erros.front().causa;
        if (!c.textoLinha.empty()) {
            EXPECT_EQ(r.erros.front().texto, c.textoLinha);
        }
        EXPECT_LE(r.erros.size(), xmlview::MAXIMO_ERROS);

        std::vector<xmlview::ErroXml> erros;
        xmlview::DocXml doc = xmlview::LE_ARQUIVO_XML(arquivo, erros);
        if (c.arvore && c.arvore->first == 0) {
            EXPECT_TRUE(doc);  // well-formed: only the schema finds the fault
            continue;
        }
        ASSERT_FALSE(doc);
        ASSERT_FALSE(erros.empty());
        EXPECT_EQ(erros.front().linha, c.linha);
        EXPECT_NE(erros.front().causa.find(c.causa), std::string::npos) << erros.front().causa;
    }
}

// A file of more than 2 GiB: no tree can hold it, which is said at once; the validation reads it as a stream
// and stops at its first fault.
TEST_F(ValidacaoTest, FileOverTwoGigabytesIsReadAsAStream) {
    std::string arquivo = Arquivo("<?xml version=\"1.0\"?>\n<r>\n");
    fs::resize_file(arquivo, (2ull << 30) + 100);  // the rest reads as NUL bytes, without taking disk space
    std::vector<xmlview::ErroXml> erros;
    EXPECT_FALSE(xmlview::LE_ARQUIVO_XML(arquivo, erros));
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_NE(erros[0].causa.find("2 GB"), std::string::npos) << erros[0].causa;

    ResultadoXml r = xmlview::VALIDA_XML(arquivo, "", "");
    ASSERT_FALSE(r.erros.empty());
    EXPECT_EQ(r.erros.front().linha, 3);
    EXPECT_NE(r.erros.front().causa.find("0x0"), std::string::npos) << r.erros.front().causa;
}

// A file with an error in every record keeps the first messages and counts the rest.
TEST_F(ValidacaoTest, ManyErrorsKeepTheFirstAndCountTheRest) {
    std::string texto = Documento("14", "x");
    std::string ruim =
        "    <DisponibilidadeFinanceira_14>\n      <ContaContabil>1</ContaContabil>\n"
        "      <SaldoInicial>y</SaldoInicial>\n    </DisponibilidadeFinanceira_14>\n";
    std::string registros;
    for (size_t i = 0; i < xmlview::MAXIMO_ERROS + 49; ++i) registros += ruim;
    texto.insert(texto.find("  </ContasCorrentes_14>"), registros);
    ValidacaoXml v(*dm_);
    ResultadoXml r = v.VALIDA(Arquivo(texto));
    EXPECT_EQ(r.erros.size(), xmlview::MAXIMO_ERROS);
    EXPECT_EQ(r.omitidos, 50);
    v.INFORMA_RESULTADO(r);
    EXPECT_NE(ui_.Last().details.find("... e mais 50 erros"), std::string::npos);
}

TEST_F(ValidacaoTest, FailureMessageShowsTheFirstErrorAndKeepsTheOthersBehindIt) {
    ValidacaoXml v(*dm_);
    ResultadoXml r = v.VALIDA(Arquivo(Documento("15", "x")));
    ASSERT_EQ(r.erros.size(), 2u);
    v.INFORMA_RESULTADO(r);
    ASSERT_EQ(ui_.shown.size(), 1u);
    const auto& m = ui_.Last();
    EXPECT_EQ(m.title, "Atenção");
    EXPECT_EQ(m.icon, ui::Icon::Warning);
    EXPECT_EQ(m.text, "Arquivo inválido! \rLINHA:5\rCARACTER NA POSIÇÃO:3\rCAUSA DO ERRO:" +
                          r.erros[0].causa + "\r<Mes>15</Mes>");
    EXPECT_NE(m.details.find("9.7: "), std::string::npos) << m.details;
}

// A file cannot choose a permissive schema for itself: the location it names is never read.
TEST_F(ValidacaoTest, SchemaNamedByTheFileIsIgnoredForTheFamilySchema) {
    std::string permissivo = Arquivo(R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:teste:dadoscontabeis">
  <xs:element name="DetalheMovimentoMensal_14"><xs:complexType><xs:sequence>
    <xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)",
                                     "AUDESP_CONTASCORRENTES_14_2011_A.XSD");
    ValidacaoXml v(*dm_);
    ResultadoXml r = v.VALIDA(Arquivo(Documento("99", "abc", permissivo)));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fs::path(r.esquema), fs::path(EsquemaFamilia()));
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(ValidacaoTest, MissingFamilySchemaAsksTheUserToLocateIt) {
    fs::remove(EsquemaFamilia());
    ValidacaoXml v(*dm_);
    ResultadoXml r = v.VALIDA(Arquivo(Documento("99", "abc")));
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "Localize o arquivo " + coletor_.string() +
                                   "/cfg/Parametros/xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD");
    // Cancelled: the file is only tested for well-formedness, as the collector itself would have it.
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.esquema.empty());

    // Located by the user: that schema (and its neighbours) is used.
    Escreve(dir_.Path() / "outro" / "dadoscontabeis" / "escolhido.xsd", kEsquema14);
    Escreve(dir_.Path() / "outro" / "generico" / "Tipos.xsd", kTipos);
    ui_.files = {(dir_.Path() / "outro" / "dadoscontabeis" / "escolhido.xsd").string()};
    r = v.VALIDA(Arquivo(Documento("99", "abc")));
    EXPECT_FALSE(r.ok);
}

TEST_F(ValidacaoTest, ExternalEntitiesOfASchemaAreNeverExpanded) {
    // An entity that would declare the root is not read, so the root stays undeclared.
    Escreve(xsd_ / "dadoscontabeis" / "declaracao.xsd",
            "<xs:element xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" name=\"Solto\" type=\"xs:string\"/>");
    Escreve(xsd_ / "dadoscontabeis" / "AUDESP_CONTASCORRENTES_14_2011_A.XSD",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE xs:schema [<!ENTITY d SYSTEM \"declaracao.xsd\">]>\n"
            "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">&d;</xs:schema>\n");
    ValidacaoXml v(*dm_);
    ResultadoXml r = v.VALIDA(
        Arquivo("<?xml version=\"1.0\"?>\n<Solto xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsi:noNamespaceSchemaLocation=\"AUDESP_CONTASCORRENTES_14_2011_A.XSD\">x</Solto>\n"));
    EXPECT_FALSE(r.ok);
}

TEST_F(ValidacaoTest, SchemaImportsFromTheNetworkAreRefused) {
    Escreve(xsd_ / "dadoscontabeis" / "AUDESP_CONTASCORRENTES_14_2011_A.XSD",
            "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
            "<xs:import namespace=\"urn:fora\" schemaLocation=\"http://127.0.0.1:9/fora.xsd\"/>\n"
            "<xs:element name=\"Solto\" type=\"xs:string\"/></xs:schema>\n");
    ValidacaoXml v(*dm_);
    ResultadoXml r = v.VALIDA(
        Arquivo("<?xml version=\"1.0\"?>\n<Solto xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsi:noNamespaceSchemaLocation=\"x_CONTASCORRENTES_14.XSD\">x</Solto>\n"));
    bool recusada = false;
    for (const auto& e : r.erros)
        recusada |= e.causa == "Referência externa recusada: http://127.0.0.1:9/fora.xsd";
    EXPECT_TRUE(recusada);
}

TEST(FamiliaXsd, ReferenceChoosesFolderAndBaseName) {
    ui::ScriptedUi ui;
    TDM dm("/nonexistent", ui);
    dm.MONTA_NOMES_XSD("2011");
    ValidacaoXml v(dm);
    struct Caso {
        const char* referencia;
        const char* esperado;
    };
    for (const Caso& c : std::initializer_list<Caso>{
             {"../dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD",
              "C/cfg/Parametros/xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD"},
             {"../dadoscontabeis/audesp_contascorrentes_2011_a.xsd",
              "C/cfg/Parametros/xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_2011_A.XSD"},
             {"../dadoscontabeis/AUDESP_CONTASCONTABEIS_13_2011_A.XSD",
              "C/cfg/Parametros/xsd/dadoscontabeis/AUDESP_CONTASCONTABEIS_13_2011_A.XSD"},
             {"../cadcontabeis/AUDESP_CADASTROSCONTABEIS_2011_A.XSD",
              "C/cfg/Parametros/xsd/cadcontabeis/AUDESP_CADASTROSCONTABEIS_2011_A.XSD"},
             {"../pecasplanejamento/AUDESP_LDO_ATUALIZADA_2011_A.XSD",
              "C/cfg/Parametros/xsd/pecasplanejamento/AUDESP_LDO_ATUALIZADA_2011_A.XSD"},
             {"../balancos/AUDESP_BALANCOS_2012_A.XSD",
              "C/cfg/Parametros/xsd/balancos/AUDESP_BALANCOS_2012_A.XSD"},
             {"../outros/QUALQUER.XSD", ""},
         }) {
        EXPECT_EQ(v.ESQUEMA_FAMILIA("C", c.referencia), c.esperado) << c.referencia;
    }
}

TEST(ReferenciaEsquema, RootNamesTheSchemaLocation) {
    struct Caso {
        const char* atributos;
        const char* esperado;
    };
    for (const Caso& c : std::initializer_list<Caso>{
             {"xsi:schemaLocation=\"urn:a ../x/A.XSD\"", "../x/A.XSD"},
             {"xsi:schemaLocation=\"../x/B.XSD\"", "../x/B.XSD"},
             {"xsi:noNamespaceSchemaLocation=\"C.XSD\"", "C.XSD"},
             {"", ""},
         }) {
        std::vector<xmlview::ErroXml> erros;
        auto doc = xmlview::LE_TEXTO_XML(
            std::string("<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" ") + c.atributos + "/>",
            erros);
        ASSERT_TRUE(doc);
        EXPECT_EQ(xmlview::REFERENCIA_ESQUEMA(doc.get()), c.esperado);
    }
}

TEST_F(ValidacaoTest, CollectorFolderIsAskedForWhenMissingAndStored) {
    fs::remove(coletor_ / "Coletor.bat");
    fs::path outro = dir_.Path() / "novo" / "Coletor.bat";
    Escreve(outro, "");
    ui_.files = {outro.string()};
    ValidacaoXml v(*dm_);
    EXPECT_EQ(v.RETORNA_CAMINHO_AUDESP(), outro.parent_path().string() + "/");
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.Last().text, "Indique a pasta onde o arquivo \"coletor.bat\" audesp está instalado!");
    EXPECT_EQ(ini::IniFile::Load((exe_ / "AUDESP.INI").string()).ReadString("PATH", "FILEPRODUCAO2011", ""),
              outro.parent_path().string() + "/");
    // Now found without asking.
    EXPECT_EQ(v.RETORNA_CAMINHO_AUDESP(), outro.parent_path().string() + "/");
    EXPECT_EQ(ui_.shown.size(), 1u);

    fs::remove(exe_ / "AUDESP.INI");
    EXPECT_EQ(v.RETORNA_CAMINHO_AUDESP(), "");
    EXPECT_EQ(ui_.shown.size(), 1u);
}

}  // namespace

namespace {

// A schema with one element per kind of restriction the court's schemas use.
const char* kEsquemaMotivos = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:teste:motivos"
           xmlns="urn:teste:motivos" elementFormDefault="qualified">
  <xs:element name="Raiz"><xs:complexType><xs:sequence>
    <xs:element name="Codigo"><xs:simpleType><xs:restriction base="xs:string">
      <xs:pattern value="[0-9]{3}"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="Sigla"><xs:simpleType><xs:restriction base="xs:string">
      <xs:length value="2"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="Nome"><xs:simpleType><xs:restriction base="xs:string">
      <xs:maxLength value="5"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="Tipo"><xs:simpleType><xs:restriction base="xs:string">
      <xs:enumeration value="A"/><xs:enumeration value="B"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="Mes"><xs:simpleType><xs:restriction base="xs:integer">
      <xs:minInclusive value="1"/><xs:maxInclusive value="14"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="Valor" type="xs:decimal"/>
    <xs:element name="Fim" type="xs:string"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";

std::string Raiz(const std::string& codigo, const std::string& sigla, const std::string& nome,
                 const std::string& tipo, const std::string& mes, const std::string& valor,
                 const std::string& fim = "<Fim>x</Fim>") {
    return "<?xml version=\"1.0\"?>\n<Raiz xmlns=\"urn:teste:motivos\">\n<Codigo>" + codigo + "</Codigo>\n<Sigla>" +
           sigla + "</Sigla>\n<Nome>" + nome + "</Nome>\n<Tipo>" + tipo + "</Tipo>\n<Mes>" + mes +
           "</Mes>\n<Valor>" + valor + "</Valor>\n" + fim + "\n</Raiz>\n";
}

// The user reads libxml2's reasons in Portuguese, with the names of the elements and the values at fault.
TEST(MotivosValidacao, CommonReasonsArePortugueseAndKeepTheNames) {
    fixtures::TempDir dir;
    Escreve(dir.Path() / "xsd" / "Motivos.xsd", kEsquemaMotivos);
    const std::string esquema = (dir.Path() / "xsd" / "Motivos.xsd").string();
    const std::string certo = Raiz("123", "SP", "ABC", "A", "3", "1.50");
    struct Caso {
        const char* nome;
        std::string texto;
        const char* motivo;
    } casos[] = {
        {"valido", certo, ""},
        {"padrao", Raiz("12a", "SP", "ABC", "A", "3", "1.50"),
         "Elemento '{urn:teste:motivos}Codigo': O valor '12a' não segue o formato exigido ('[0-9]{3}')."},
        {"tamanho", Raiz("123", "SPX", "ABC", "A", "3", "1.50"),
         "Elemento '{urn:teste:motivos}Sigla': O valor tem 3 caracteres; o tamanho exigido é 2."},
        {"tamanho maximo", Raiz("123", "SP", "ABCDEFG", "A", "3", "1.50"),
         "Elemento '{urn:teste:motivos}Nome': O valor tem 7 caracteres; o máximo permitido é 5."},
        {"enumeracao", Raiz("123", "SP", "ABC", "C", "3", "1.50"),
         "Elemento '{urn:teste:motivos}Tipo': O valor 'C' não está entre os valores permitidos {'A', 'B'}."},
        {"maximo", Raiz("123", "SP", "ABC", "A", "15", "1.50"),
         "Elemento '{urn:teste:motivos}Mes': O valor '15' é maior que o máximo permitido ('14')."},
        {"tipo", Raiz("123", "SP", "ABC", "A", "3", "12,50"),
         "Elemento '{urn:teste:motivos}Valor': '12,50' não é um valor válido do tipo 'xs:decimal'."},
        {"inesperado", Raiz("123", "SP", "ABC", "A", "3", "1.50", "<Fim>x</Fim><Extra/>"),
         "Elemento '{urn:teste:motivos}Extra': Este elemento não era esperado."},
        {"fora de ordem", Raiz("123", "SP", "ABC", "A", "3", "1.50", "<Extra/>"),
         "Elemento '{urn:teste:motivos}Extra': Este elemento não era esperado. Esperado: ( "
         "{urn:teste:motivos}Fim )."},
        {"faltando", Raiz("123", "SP", "ABC", "A", "3", "1.50", ""),
         "Elemento '{urn:teste:motivos}Raiz': Falta um elemento dentro deste. Esperado: ( {urn:teste:motivos}Fim "
         ")."},
        {"elemento dentro de um valor", Raiz("123", "SP", "ABC", "A", "3", "1.50", "<Fim>x<Extra/></Fim>"),
         "Elemento '{urn:teste:motivos}Fim': Este elemento não pode conter outros elementos, só um valor."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fs::path arquivo = dir.Path() / (std::string(c.nome) + ".xml");
        Escreve(arquivo, c.texto);
        ResultadoXml r = xmlview::VALIDA_XML(arquivo.string(), esquema, (dir.Path() / "xsd").string());
        if (*c.motivo == '\0') {
            EXPECT_TRUE(r.ok) << (r.erros.empty() ? "" : r.erros.front().causa);
            continue;
        }
        ASSERT_FALSE(r.erros.empty());
        EXPECT_EQ(r.erros.front().causa, c.motivo);
    }
    // A reason of another kind keeps libxml2's words after the element's name in Portuguese; a reason that
    // names no element is left as it came.
    EXPECT_EQ(xmlview::MOTIVO_EM_PORTUGUES("Element 'A', attribute 'B': Something else."),
              "Elemento 'A', atributo 'B': Something else.");
    EXPECT_EQ(xmlview::MOTIVO_EM_PORTUGUES("Opening and ending tag mismatch"), "Opening and ending tag mismatch");
}

}  // namespace
