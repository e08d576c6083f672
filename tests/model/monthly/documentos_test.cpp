/*
 * Builds the monthly documents in memory through the typed bindings and checks the text that comes
 * out. The typed objects write straight into the TXMLDocument they were made from, so a test fills
 * them in the order it wants written and then serializes that same document. Whole files are
 * compared with stored expected ones and validated against a schema, while narrower tests look for
 * fragments of the text or read values back. The whole-file comparisons need the folder named by
 * ZUNT_TEST_DATA.
 */
#include "model/monthly/Documentos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/Funcoes.h"
#include "common/SalvaXml.h"
#include "fixtures/Esquema.h"
#include "fixtures/FixtureDb.h"
#include "model/monthly/Amostra.h"

using namespace mensal;

namespace {

// Written without a trailing slash; the test of root declarations passes the slashed form.
const char* kBase = "http://tribunal.example";

// The file as SALVA_XML writes it, made readable: Latin-1 bytes as UTF-8, CR LF as "\n", the program's
// version as @VERSAO@.
std::string Arquivo(const TXMLDocument& doc, const std::string& sufixo) {
    std::string bytes;
    // All the bytes are gathered before converting, because the CR LF test below looks one byte
    // ahead and must not depend on where a piece ends.
    ESCREVE_XML(doc, sufixo, [&](std::string_view b) { bytes += b; });
    std::string texto;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed: without the cast, 0xE7 would be negative and pass the "< 0x80"
        // test as if it were ASCII.
        auto c = static_cast<unsigned char>(bytes[i]);
        // Only a CR directly before an LF is dropped; a lone CR stays and shows up in the
        // comparison.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (c < 0x80) {
            texto += static_cast<char>(c);
        } else {
            // A Latin-1 byte is its own code point, so two UTF-8 bytes are enough: 0xE7 gives 0xC0
            // | 3 = 0xC3, then 0x80 | 0x27 = 0xA7.
            texto += static_cast<char>(0xC0 | (c >> 6));
            texto += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    std::string versao = "VERSAO(" + VERSAO_EXE() + ")";
    // If the version mark is absent, find gives npos and replace throws std::out_of_range, so a
    // file without it fails the test. Only the first occurrence is replaced.
    texto.replace(texto.find(versao), versao.size(), "VERSAO(@VERSAO@)");
    return texto;
}

std::string DadosDeTeste() {
    // getenv returns null for an unset variable, and a std::string may not be built from null; the
    // empty result is reported by ComparaComEsperado.
    const char* dados = std::getenv("ZUNT_TEST_DATA");
    return dados ? dados : "";
}

// Compares with tests/data/xml/<nome>; the text produced is left beside the test program for a diff.
void ComparaComEsperado(const std::string& texto, const std::string& nome) {
    // ASSERT leaves only this helper, so the calling test still goes on to its schema validation.
    ASSERT_FALSE(DadosDeTeste().empty()) << "ZUNT_TEST_DATA names the tests' data folder";
    std::string esperado = fixtures::ReadFile(DadosDeTeste() + "/xml/" + nome);
    // Written only on a mismatch, with the same normalized text that was compared, so it can be
    // diffed directly against the expected file.
    if (texto != esperado) std::ofstream(nome + ".obtido") << texto;
    EXPECT_EQ(texto, esperado) << "see " << nome << ".obtido in the test's working folder";
}

// The file as written validates against the schema of its document (tests/data/xsd/<esquema>).
void ValidaContraEsquema(const TXMLDocument& doc, const std::string& sufixo, const std::string& esquema) {
    fixtures::TempDir dir;
    std::string arquivo = dir.Str() + "/arquivo.xml";
    // The validator takes a path and needs the real bytes. The text from Arquivo would not do: it
    // is UTF-8 and has its version replaced.
    GRAVA_XML(doc, arquivo, sufixo);
    EXPECT_TRUE(fixtures::ValidoNoEsquema(arquivo, esquema));
}

// A month's registers as the builder writes them (the sample of model/monthly/Amostra.h), compared with the
// file the builder must write, and valid against the court's schema.
TEST(DocumentosMensais, CadastrosContabeis) {
    TXMLDocument doc;
    TXMLListaCadastros_t lista = amostra::CADASTROS(doc, kBase, {});
    EXPECT_EQ(lista.CredorFornecedorDevedor().Count(), 2);
    EXPECT_EQ(lista.InscricaoGenerica().Count(),
              1);  // the record's own InscricaoGenerica child is not an item
    // The suffix is empty for an ordinary month and "_13" or "_14" for a closing one. The
    // comparison and the validation each write the document anew, so both must get the same
    // suffix.
    ComparaComEsperado(Arquivo(doc, ""), "cadastros_contabeis_marco.xml");
    ValidaContraEsquema(doc, "", "cadcontabeis/AUDESP_CADASTROSCONTABEIS_2011_A.XSD");
}

// A 13th-period trial balance of a joint package as the builder fills it: rows added to the root's list,
// their two parts added by name, amounts formatted by the binding.
TEST(DocumentosMensais, ContasContabeisDoDecimoTerceiro) {
    TXMLDocument doc;
    // The month is given three times and must agree: here, in the descriptor's MesExercicio, and
    // in the suffix used when writing.
    TXMLBalanceteContabilGeral_t raiz = CRIA_CONTAS_CONTABEIS(doc, kBase, 2011, 13);
    TXMLDescritorContabil_t d = raiz.Descritor();
    d.AnoExercicio("2011");
    d.TipoDocumento("BALANCETE-CONJUNTO-ENCERRAMENTO-13-CONTA-CONTABIL");
    d.Entidade(12345);
    d.Municipio("6789");
    d.DataCriacaoXML("2012-01-20");
    d.MesExercicio(13);
    // Each fb::Decimal is units and scale: {12345678, 4} is 1234.5678 and is written 1234.57, {5,
    // 3} is 0.005 and becomes 0.01, {-25, 3} is -0.025 and becomes -0.03.
    struct Linha {
        const char* conta;
        int entidade;
        fb::Decimal inicial;
        const char* natInicial;
        fb::Decimal credito, debito, final;
        const char* natFinal;
    };
    // A credit opening balance of 150 (stored -150.00) is written 150.00 with "C"; amounts kept with
    // four decimals are rounded half away from zero; the same account of two entities is two rows.
    const Linha linhas[] = {
        {"111110100", 12345, {15000, 2}, "C", {12345678, 4}, {5, 3}, {0, 2}, "C"},
        {"111110100", 23456, {1234567, 2}, "D", {-25, 3}, {100, 0}, {1234667, 2}, "D"},
        {"621100000", 12345, {0, 2}, "C", {98765432, 2}, {0, 2}, {98765432, 2}, "C"},
    };
    for (const Linha& l : linhas) {
        TXMLMovimentoMensal_t mm = raiz.MovimentoMensal().Add();
        // AddChild creates the element and the typed object wraps it, so the setters below fill
        // the document directly. The order of these calls is the order of the elements in the
        // file.
        TXMLCodigoContabil_t codigo(mm.AddChild("CodigoContabil"));
        codigo.ContaContabil(l.conta);
        codigo.EntidadeCtb(l.entidade);
        TXMLMovimentoContabil_t mov(mm.AddChild("MovimentoContabil"));
        mov.SaldoInicial(l.inicial);
        mov.NatInicial(l.natInicial);
        mov.MovimentoCredito(l.credito);
        mov.MovimentoDebito(l.debito);
        mov.SaldoFinal(l.final);
        mov.NatFinal(l.natFinal);
    }
    // The index counts from zero, so this is the second row, 1234567 units at scale 2. The getter
    // returns the text as written, not a decimal.
    EXPECT_EQ(raiz.MovimentoMensal()[1].MovimentoContabil().SaldoInicial(), "12345.67");
    ComparaComEsperado(Arquivo(doc, "_13"), "contas_contabeis_encerramento_13.xml");
    ValidaContraEsquema(doc, "_13", "dadoscontabeis/AUDESP_CONTASCONTABEIS_13_2011_A.XSD");
}

// A final-closing file with records of every kind in kind order, each written as its generator writes it:
// the names and prefixes of the 34 records and their children, the tags that take "_14", and a file the
// schema accepts.
TEST(DocumentosMensais, ContasCorrentesComTodosOsTiposNoDecimoQuarto) {
    TXMLDocument doc;
    TXMLListaContasCorrentes_t cc = amostra::CONTAS_CORRENTES(doc, kBase, 2011, 14);
    ASSERT_EQ(TIPOS_CONTA_CORRENTE().size(), 34u);
    for (const TTipoContaCorrente& t : TIPOS_CONTA_CORRENTE()) amostra::REGISTRO(cc, t.tipo, t.tipo);
    amostra::REGISTRO(cc, 35, 36);  // the last kind twice: another creditor, the application code present
    EXPECT_EQ(cc.VencimentoEmpenho().Count(), 1);
    // The extra record of kind 35 added above makes this list hold two, while the kinds added once
    // hold one.
    EXPECT_EQ(cc.AntecipacaoReceitaOrcamentaria().Count(), 2);
    // Position and kind are different numbers: index 11 is kind 12 but index 12 is kind 14. Code
    // that walks the table must use tipo, as the loop above does, and not the index.
    EXPECT_EQ(TIPOS_CONTA_CORRENTE()[11].tipo, 12);
    EXPECT_EQ(TIPOS_CONTA_CORRENTE()[12].tipo, 14);  // no kind 13
    // Tried before the comparison, so that anything a refused kind left in the document would show
    // as a difference.
    EXPECT_THROW(amostra::REGISTRO(cc, 13, 1), std::invalid_argument);
    ComparaComEsperado(Arquivo(doc, "_14"), "contas_correntes_encerramento_14.xml");
    ValidaContraEsquema(doc, "_14", "dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD");
}

// Records of different kinds are siblings under one parent, and each typed list counts and indexes
// only its own. The children here are 1, A, 2, B, 3, so DisponibilidadeFinanceira()[2] is the
// fifth child, not the third.
TEST(DocumentosMensais, RecordsOfKindsInterleavedKeepTheirOrderAndCounts) {
    TXMLDocument doc;
    TXMLDetalheMovimentoMensal_t raiz = CRIA_CONTAS_CORRENTES(doc, kBase, 2011, 3);
    TXMLListaContasCorrentes_t cc = raiz.ContasCorrentes().Add();
    cc.DisponibilidadeFinanceira().Add().FonteRecursos("1");
    cc.DomicilioBancario().Add().Banco("A");
    cc.DisponibilidadeFinanceira().Add().FonteRecursos("2");
    cc.DomicilioBancario().Add().Banco("B");
    cc.DisponibilidadeFinanceira().Add().FonteRecursos("3");
    EXPECT_EQ(cc.DisponibilidadeFinanceira().Count(), 3);
    EXPECT_EQ(cc.DomicilioBancario().Count(), 2);
    EXPECT_EQ(cc.DisponibilidadeFinanceira()[2].FonteRecursos(), "3");
    EXPECT_EQ(cc.DomicilioBancario()[1].Banco(), "B");
    std::string texto = Arquivo(doc, "");
    // The two comparisons place B between 2 and 3; a writer that grouped records by kind would put
    // 3 before B and fail the second one.
    EXPECT_LT(texto.find("<FonteRecursos>2<"), texto.find("<Banco>B<"));
    EXPECT_LT(texto.find("<Banco>B<"), texto.find("<FonteRecursos>3<"));
    // Asking for the list again only reads it: the five records are all inside the single
    // ContasCorrentes element added at the start.
    EXPECT_EQ(raiz.ContasCorrentes().Count(), 1);
}

// A commitment record filled in an order of the generator's own: the written order is that order.
TEST(DocumentosMensais, RecordChildrenFollowTheOrderTheGeneratorTouchesThem) {
    TXMLDocument doc;
    // The root wrapper is a temporary that is gone after this line, yet cc stays usable because
    // the elements live in the document; doc must therefore outlive cc.
    TXMLListaContasCorrentes_t cc = CRIA_CONTAS_CORRENTES(doc, kBase, 2011, 3).ContasCorrentes().Add();
    TXMLCC_EmissaoEmpenho_t e = cc.EmissaoEmpenho().Add();
    e.DespesaSemLicitacao("1");  // only one of the two: the other is absent
    e.Credor().Identifica("02", "12345678901");
    // The first access creates NumeroEmpenho and the second finds the same element, so Numero and
    // Ano end up together in one element.
    e.NumeroEmpenho().Numero("10");
    e.NumeroEmpenho().Ano("2011");
    std::string texto = Arquivo(doc, "");
    // The fragment includes the indentation and every closing tag, so it fixes the nesting and the
    // order and leaves no room for an extra element in between.
    EXPECT_NE(texto.find("    <EmissaoEmpenho>\n"
                         "      <DespesaSemLicitacao>1</DespesaSemLicitacao>\n"
                         "      <Credor>\n"
                         "        <gen:CPF Tipo=\"02\">\n"
                         "          <gen:Numero>12345678901</gen:Numero>\n"
                         "        </gen:CPF>\n"
                         "      </Credor>\n"
                         "      <NumeroEmpenho>\n"
                         "        <gen:Numero>10</gen:Numero>\n"
                         "        <gen:Ano>2011</gen:Ano>\n"
                         "      </NumeroEmpenho>\n"
                         "    </EmissaoEmpenho>\n"),
              std::string::npos)
        << texto;
    EXPECT_EQ(texto.find("DespesaComLicitacao"), std::string::npos);
}

TEST(DocumentosMensais, IdentificationIsChosenByTheTypeCode) {
    // The code is matched as exact text: "1" is not "01" and falls to InscricaoGenerica, as do the
    // unlisted "09" and the empty code. Whatever the element chosen, Tipo repeats the code
    // unchanged, even when empty.
    const std::pair<const char*, const char*> casos[] = {
        {"01", "gen:CNPJ"},
        {"02", "gen:CPF"},
        {"03", "gen:IdentificacaoEspecial"},
        {"09", "gen:InscricaoGenerica"},
        {"1", "gen:InscricaoGenerica"},
        {"", "gen:InscricaoGenerica"},
    };
    for (auto [tipo, elemento] : casos) {
        TXMLDocument doc;
        TXMLListaContasCorrentes_t cc = CRIA_CONTAS_CORRENTES(doc, kBase, 2011, 3).ContasCorrentes().Add();
        TXMLCC_CredorFornecedor_t r = cc.CredorFornecedor().Add();
        r.Credor().Identifica(tipo, "N1");
        std::string texto = Arquivo(doc, "");
        std::string esperado = std::string("      <Credor>\n") + "        <" + elemento + " Tipo=\"" + tipo +
                               "\">\n" + "          <gen:Numero>N1</gen:Numero>\n" + "        </" + elemento +
                               ">\n" + "      </Credor>\n";
        EXPECT_NE(texto.find(esperado), std::string::npos) << "type " << tipo << "\n" << texto;
    }
}

TEST(DocumentosMensais, AmountsHaveTwoDecimalsAndAPoint) {
    // The cases surround the rounding tie: 1234.5650 goes up to 1234.57, 1234.5649 down to
    // 1234.56, and the negative tie moves away from zero too. -0.004 must lose its sign along with
    // its digits. INT64_MIN has no positive counterpart in 64 bits, so a formatter that simply
    // negated the units would overflow on it.
    const std::pair<fb::Decimal, const char*> casos[] = {
        {{12345, 2}, "123.45"},
        {{-15000, 2}, "-150.00"},
        {{12345678, 4}, "1234.57"},
        {{12345650, 4}, "1234.57"},
        {{-12345650, 4}, "-1234.57"},
        {{12345649, 4}, "1234.56"},
        {{5, 3}, "0.01"},
        {{-4, 3}, "0.00"},
        {{0, 4}, "0.00"},
        {{7, 0}, "7.00"},
        {{-15, 1}, "-1.50"},
        {{100000000000, 4}, "10000000.00"},
        {{INT64_MIN, 4}, "-922337203685477.58"},
    };
    for (auto [valor, texto] : casos)
        EXPECT_EQ(FORMATA_VALOR_XML(valor), texto) << valor.units << " scale " << valor.scale;
    // 10^18 is the largest power of ten a signed 64-bit integer holds; scale 19 is past it and is
    // refused with an exception.
    EXPECT_THROW(FORMATA_VALOR_XML({1, 19}), std::invalid_argument);
}

TEST(DocumentosMensais, RootDeclarationsAndSchemaPerDocumentAndMonth) {
    const std::string ns = "xmlns:aux=\"http://tribunal.example/audesp/xml/auxiliar\" ";
    // documento selects the creating function below: 0 registers, 1 accounting accounts, 2 current
    // accounts. raiz is either the whole root tag or just its end, where the schema name shows the
    // month. The registers take no month, so mes has no effect for 0.
    struct Caso {
        int documento, mes;
        std::string raiz;
    };
    // Months 1 and 12 add nothing to the schema name, while 13 and 14 add their number. The cadc
    // prefix is bound to cadcontabeis in document 1 but to cadastroscontabeis in document 2, so
    // those two strings cannot be shared as ns is.
    const Caso casos[] = {
        {0, 3,
         "<CadastrosContabeis xmlns=\"http://tribunal.example/audesp/xml/cadastroscontabeis\" " + ns +
             "xmlns:gen=\"http://tribunal.example/audesp/xml/generico\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:schemaLocation=\"http://tribunal.example/audesp/xml/cadastroscontabeis "
             "../cadcontabeis/AUDESP_CADASTROSCONTABEIS_2011_A.XSD\"/>"},
        {1, 12,
         "<BalanceteContabilGeral xmlns=\"http://tribunal.example/audesp/xml/dadoscontabeis\" " + ns +
             "xmlns:cadc=\"http://tribunal.example/audesp/xml/cadcontabeis\" "
             "xmlns:gen=\"http://tribunal.example/audesp/xml/generico\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:schemaLocation=\"http://tribunal.example/audesp/xml/dadoscontabeis "
             "../dadoscontabeis/AUDESP_CONTASCONTABEIS_2011_A.XSD\"/>"},
        {1, 14, "../dadoscontabeis/AUDESP_CONTASCONTABEIS_14_2011_A.XSD\"/>"},
        {2, 1,
         "<DetalheMovimentoMensal xmlns=\"http://tribunal.example/audesp/xml/dadoscontabeis\" " + ns +
             "xmlns:cadc=\"http://tribunal.example/audesp/xml/cadastroscontabeis\" "
             "xmlns:gen=\"http://tribunal.example/audesp/xml/generico\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:schemaLocation=\"http://tribunal.example/audesp/xml/dadoscontabeis "
             "../dadoscontabeis/AUDESP_CONTASCORRENTES_2011_A.XSD\"/>"},
        {2, 13, "../dadoscontabeis/AUDESP_CONTASCORRENTES_13_2011_A.XSD\"/>"},
    };
    for (const Caso& c : casos) {
        TXMLDocument doc;
        std::string base = "http://tribunal.example/";  // a trailing slash is not doubled
        if (c.documento == 0) CRIA_CADASTROS_CONTABEIS(doc, base, 2011);
        if (c.documento == 1) CRIA_CONTAS_CONTABEIS(doc, base, 2011, c.mes);
        if (c.documento == 2) CRIA_CONTAS_CORRENTES(doc, base, 2011, c.mes);
        std::string texto;
        // Save hands over lines without their ending, so one is added here; the checks below rely
        // on it.
        doc.Save({}, [&](std::string_view l) { texto += std::string(l) + "\n"; });
        // rfind with position 0 can match only at the start, so this tests that the text begins
        // with the declaration.
        EXPECT_EQ(texto.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", 0), 0u);
        // The added "\n" requires the tag to end its line. It closes with "/>" because nothing was
        // put under the root.
        EXPECT_NE(texto.find(c.raiz + "\n"), std::string::npos) << texto;
    }
    TXMLDocument doc;
    // 14 is the last month accepted; 15 throws instead of producing a schema name.
    EXPECT_THROW(CRIA_CONTAS_CORRENTES(doc, kBase, 2011, 15), std::invalid_argument);
}

}  // namespace
