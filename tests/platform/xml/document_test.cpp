/*
 * Builds small XML trees through TXMLDocument, TXMLNode, TXMLNodeCollection and typed bindings,
 * saves them and compares the result with the text expected. Most tests start from a root made by
 * Raiz, change the tree through node handles and serialise it with Texto, so order, prefixes,
 * indentation and escaping are checked together. Three tests also parse the saved bytes with
 * libxml2, which shows that the output is well formed or that names and values survive the round
 * trip. Each test owns its document, and node handles write straight into that document's tree.
 */
#include "platform/xml/Document.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>

#include "platform/xml/Binding.h"

namespace {

// Save hands over each line without its terminator, so the line feed is added here and expected
// texts end in one. The encoding goes to Save unchecked, which lets a test see Save itself refuse
// an unsupported name.
std::string Texto(const TXMLDocument& doc, const std::string& encoding = "UTF-8") {
    std::string out;
    TXMLSaveOptions o;
    o.encoding = encoding;
    doc.Save(o, [&](std::string_view linha) {
        out += linha;
        out += '\n';
    });
    return out;
}

// A root with the namespaces of the monthly files.
TXMLNode Raiz(TXMLDocument& doc) {
    // A document accepts a single root, and a second CreateDocumentElement throws, so call this
    // once per document. The three declarations below must keep their order, because kRaiz spells
    // them out in the same order.
    TXMLNode raiz = doc.CreateDocumentElement("Raiz");
    raiz.DeclareNamespace("", "urn:padrao");
    raiz.DeclareNamespace("aux", "urn:aux");
    raiz.DeclareNamespace("gen", "urn:gen");
    return raiz;
}

const std::string kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Holds only the opening tag that Raiz produces. Each expected text appends the children and the
// closing tag, so a change to the declarations in Raiz has to be repeated here.
const std::string kRaiz = "<Raiz xmlns=\"urn:padrao\" xmlns:aux=\"urn:aux\" xmlns:gen=\"urn:gen\">\n";

TEST(XmlTree, ChildrenAreWrittenInTheOrderOfFirstTouch) {
    TXMLDocument doc;
    TXMLNode r = Raiz(doc);
    TXMLNode reg = r.ChildNode("Registro");
    reg.SetChildInt("Entidade", 7);  // set before the identification: written first
    // ChildNode creates Credor on this first touch and returns a handle to the element in the
    // tree, so Nome lands inside it. Credor therefore takes second place, after Entidade and
    // before Conta.
    reg.ChildNode("Credor").SetChildText("Nome", "A");
    reg.SetChildText("Conta", "111");
    reg.SetChildInt("Entidade", -12);  // second write: same element, last value
    EXPECT_EQ(reg.ChildInt("Entidade"), -12);
    reg.ChildNode("Vazio");  // a read creates the child, empty
    EXPECT_EQ(Texto(doc), kDeclaracao + kRaiz +
                              "  <Registro>\n"
                              "    <Entidade>-12</Entidade>\n"
                              "    <Credor>\n"
                              "      <Nome>A</Nome>\n"
                              "    </Credor>\n"
                              "    <Conta>111</Conta>\n"
                              "    <Vazio/>\n"
                              "  </Registro>\n"
                              "</Raiz>\n");
}

TEST(XmlTree, UnprefixedNamesTakeThePrefixOfAPrefixedParent) {
    TXMLDocument doc;
    TXMLNode r = Raiz(doc);
    TXMLNode cnpj = r.ChildNode("Credor").ChildNode("gen:CNPJ");
    cnpj.SetAttribute("Tipo", "01");
    // The parent carries the prefix gen, so the bare name creates gen:Numero. The next write
    // resolves to the same element and replaces "1" with "2" instead of adding a sibling.
    cnpj.SetChildText("Numero", "1");
    cnpj.SetChildText("Numero", "2");  // found again by its local name: still one element
    // The prefixed and the bare name both reach the one existing element. Had either lookup
    // missed, ChildNode would have created an empty second Numero and the text compared below
    // would show it.
    EXPECT_EQ(cnpj.ChildNode("gen:Numero").NodeName(), "gen:Numero");
    EXPECT_EQ(cnpj.ChildNode("Numero").LocalName(), "Numero");
    r.ChildNode("Telefone").SetChildText("Numero", "3");  // under an unprefixed element it stays unprefixed
    EXPECT_EQ(Texto(doc), kDeclaracao + kRaiz +
                              "  <Credor>\n"
                              "    <gen:CNPJ Tipo=\"01\">\n"
                              "      <gen:Numero>2</gen:Numero>\n"
                              "    </gen:CNPJ>\n"
                              "  </Credor>\n"
                              "  <Telefone>\n"
                              "    <Numero>3</Numero>\n"
                              "  </Telefone>\n"
                              "</Raiz>\n");
}

// A prefix bound to the default namespace (the balances and reconciliation files declare their own namespace
// both as the default and as "bal" or "cb"): unprefixed children of its elements are written without a
// prefix, while those of a prefix bound to another namespace ("gen") take it.
TEST(XmlTree, UnprefixedNamesFollowTheNamespaceOfTheirParent) {
    TXMLDocument doc;
    // The root uses the prefix bal before any declaration binds it; the binding comes three lines
    // further on. Namespaces are therefore settled from the root's declarations as they stand
    // later, not when the element is created.
    TXMLNode r = doc.CreateDocumentElement("bal:Balancos");
    r.DeclareNamespace("", "urn:balancos");
    r.DeclareNamespace("gen", "urn:gen");
    r.DeclareNamespace("bal", "urn:balancos");
    r.DeclareNamespace("xs", "http://www.w3.org/2001/XMLSchema");
    r.ChildNode("Descritor").SetChildInt("gen:AnoReferencia", 2012);
    TXMLNode entidade = TXMLNodeCollection(r, "bal:BalancosEntidade").AddItem();
    // The parent's prefix bal and the default namespace share one URI, so EntidadeCtb is written
    // bare and still lies in urn:balancos. Under gen:CNPJ below, a bare Numero would fall into the
    // wrong namespace, so it becomes gen:Numero.
    entidade.SetChildInt("EntidadeCtb", 7);
    entidade.ChildNode("bal:BalancoOrcamentario").SetChildText("ReceitaPrevistaAtualizada", "0.00");
    entidade.ChildNode("gen:CNPJ").SetChildText("Numero", "1");
    EXPECT_EQ(entidade.ChildInt("EntidadeCtb"), 7);
    std::string texto = Texto(doc);
    EXPECT_EQ(texto,
              kDeclaracao +
                  "<bal:Balancos xmlns=\"urn:balancos\" xmlns:gen=\"urn:gen\" xmlns:bal=\"urn:balancos\" "
                  "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
                  "  <Descritor>\n"
                  "    <gen:AnoReferencia>2012</gen:AnoReferencia>\n"
                  "  </Descritor>\n"
                  "  <bal:BalancosEntidade>\n"
                  "    <EntidadeCtb>7</EntidadeCtb>\n"
                  "    <bal:BalancoOrcamentario>\n"
                  "      <ReceitaPrevistaAtualizada>0.00</ReceitaPrevistaAtualizada>\n"
                  "    </bal:BalancoOrcamentario>\n"
                  "    <gen:CNPJ>\n"
                  "      <gen:Numero>1</gen:Numero>\n"
                  "    </gen:CNPJ>\n"
                  "  </bal:BalancosEntidade>\n"
                  "</bal:Balancos>\n");
    // Read back, every element lies in the namespace it was created in.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> lido(
        xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, nullptr, XML_PARSE_NONET),
        &xmlFreeDoc);
    // The walk below dereferences the document, so a failed parse has to end the test here. The
    // unique_ptr frees the document on that early return as well.
    ASSERT_NE(lido, nullptr);
    int elementos = 0;
    // A lambda cannot call itself by name, so it receives itself as its first argument. Siblings
    // are covered by the loop and children by the recursive call.
    auto confere = [&](auto&& proprio, xmlNodePtr n) -> void {
        for (; n; n = n->next) {
            // Indentation comes back from the parser as text nodes between the elements; they have
            // no place in the count or the namespace check.
            if (n->type != XML_ELEMENT_NODE) continue;
            ++elementos;
            std::string nome = reinterpret_cast<const char*>(n->name);
            // libxml2 keeps the local name apart from the prefix, so the comparison uses bare
            // names. These three were created under gen; the others belong to urn:balancos whether
            // they were written with bal or without a prefix.
            const char* esperado =
                nome == "AnoReferencia" || nome == "CNPJ" || nome == "Numero" ? "urn:gen" : "urn:balancos";
            EXPECT_STREQ(reinterpret_cast<const char*>(n->ns->href), esperado) << nome;
            proprio(proprio, n->children);
        }
    };
    confere(confere, xmlDocGetRootElement(lido.get()));
    // The root, Descritor, AnoReferencia, BalancosEntidade, EntidadeCtb, BalancoOrcamentario,
    // ReceitaPrevistaAtualizada, CNPJ and Numero make nine. The count keeps the namespace checks
    // from passing on a walk that stopped early.
    EXPECT_EQ(elementos, 9);
}

TEST(XmlTree, ListsShareTheirParentAndCountOnlyTheirOwnItems) {
    TXMLDocument doc;
    TXMLNode r = Raiz(doc);
    TXMLNode lista = r.ChildNode("Lista");
    TXMLNodeCollection a(lista, "A"), b(lista, "B");
    a.AddItem().SetText("a1");
    b.AddItem().SetText("b1");
    lista.SetChildText("Simples", "s");
    a.AddItem().SetText("a2");
    lista.AddChild("A").SetText("a3");  // added by name: an item of the list all the same
    b.AddItem().SetText("b2");
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(b.Count(), 2);
    EXPECT_EQ(a.Nodes(2).Text(), "a3");
    EXPECT_EQ(b.Nodes(1).Text(), "b2");
    // With two items the valid indexes are 0 and 1. Unlike a read by child name, an index past the
    // end creates nothing and throws.
    EXPECT_THROW(b.Nodes(2), std::out_of_range);
    EXPECT_EQ(Texto(doc), kDeclaracao + kRaiz +
                              "  <Lista>\n"
                              "    <A>a1</A>\n"
                              "    <B>b1</B>\n"
                              "    <Simples>s</Simples>\n"
                              "    <A>a2</A>\n"
                              "    <A>a3</A>\n"
                              "    <B>b2</B>\n"
                              "  </Lista>\n"
                              "</Raiz>\n");

    // Indexes count only the list's own items, so 1 means before a2 even though B and Simples lie
    // between a1 and a2. The list becomes a1, antes-de-a2, a2, a3, and Delete(0) then drops a1.
    a.InsertItem(1).SetText("antes-de-a2");
    a.Delete(0);
    EXPECT_EQ(a.Remove(b.Nodes(0)), -1);  // not an item of this list
    // Remove answers the index the item had: b1 stood at 0. After that b2 is the only B left, at
    // index 0.
    EXPECT_EQ(b.Remove(b.Nodes(0)), 0);
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a.Nodes(0).Text(), "antes-de-a2");
    // Removing the parent's last child must leave a3 as the new end of the list. The two additions
    // below prove it by landing after a3 in the order they were made.
    b.Clear();  // b2 was the last child
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(a.InsertItem(99).Text(), "");  // past the end: appended
    b.AddItem().SetText("b3");
    EXPECT_EQ(Texto(doc), kDeclaracao + kRaiz +
                              "  <Lista>\n"
                              "    <Simples>s</Simples>\n"
                              "    <A>antes-de-a2</A>\n"
                              "    <A>a2</A>\n"
                              "    <A>a3</A>\n"
                              "    <A/>\n"
                              "    <B>b3</B>\n"
                              "  </Lista>\n"
                              "</Raiz>\n");
}

TEST(XmlTree, NamespacesAreDeclaredOnTheRootOnlyInTheirOrder) {
    TXMLDocument doc;
    TXMLNode r = doc.CreateDocumentElement("Raiz");
    r.DeclareNamespace("", "urn:padrao");
    r.DeclareNamespace("gen", "urn:velho");
    r.DeclareNamespace("aux", "urn:aux");
    r.DeclareNamespace("gen", "urn:gen");  // declared again: new URI, same place
    // The prefix xsi was not declared beforehand, so setting the attribute also declares it on the
    // root, after the prefixes already there. A prefix already bound to another URI is refused, as
    // the next line shows.
    r.SetAttributeNS("xsi:schemaLocation", "http://www.w3.org/2001/XMLSchema-instance",
                     "urn:padrao ../x/Y.XSD");
    EXPECT_THROW(r.SetAttributeNS("aux:x", "urn:outro", "v"), std::logic_error);
    // The inner ChildNode call runs before DeclareNamespace throws, which is why an empty Filho
    // appears in the expected text.
    EXPECT_THROW(r.ChildNode("Filho").DeclareNamespace("p", "urn:p"), std::logic_error);
    EXPECT_THROW(doc.CreateDocumentElement("Outra"), std::logic_error);
    EXPECT_EQ(Texto(doc), kDeclaracao +
                              "<Raiz xmlns=\"urn:padrao\" xmlns:gen=\"urn:gen\" xmlns:aux=\"urn:aux\" "
                              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xsi:schemaLocation=\"urn:padrao ../x/Y.XSD\">\n"
                              "  <Filho/>\n"
                              "</Raiz>\n");
}

TEST(XmlTree, IntegersReadBackOrFailOnText) {
    TXMLDocument doc;
    TXMLNode r = Raiz(doc);
    // Leading digits are not enough: "12a" must fail as a whole and not read as 12.
    r.SetChildText("Texto", "12a");
    r.SetAttributeInt("Tipo", 3);
    EXPECT_EQ(r.AttributeInt("Tipo"), 3);
    EXPECT_THROW(r.ChildInt("Texto"), std::invalid_argument);
    EXPECT_THROW(r.ChildInt("Nada"), std::invalid_argument);  // created empty by the read
    EXPECT_EQ(r.Attribute("Ausente"), "");
}

TEST(XmlText, MarkupCharactersAndLineBreaksAreEscaped) {
    TXMLDocument doc;
    TXMLNode r = Raiz(doc);
    TXMLNode e = r.ChildNode("Obs");
    // In an attribute the line break is written as &#10;, because a parser turns a literal one
    // into a blank. In text it can stay literal, where CR LF comes out as a single line feed, and
    // double quotes need no escape.
    e.SetAttribute("Tipo", "a\"b<c>&d\ne");
    e.SetText("x < y & \"z\" > w\r\nsegunda linha");
    EXPECT_EQ(Texto(doc), kDeclaracao + kRaiz +
                              "  <Obs Tipo=\"a&quot;b&lt;c&gt;&amp;d&#10;e\">x &lt; y &amp; \"z\" &gt; w\n"
                              "segunda linha</Obs>\n"
                              "</Raiz>\n");
}

// Control characters and the two non-characters U+FFFE and U+FFFF (in text and attributes, in both
// encodings) become blanks: neither XML form, raw or as a reference, would let the file parse.
TEST(XmlText, CharactersXmlCannotCarryBecomeBlanksSoTheFileStaysValid) {
    TXMLDocument doc;
    TXMLNode r = Raiz(doc);
    r.ChildNode("Obs").SetText(
        std::string("a\x01"
                    "b\x1f"
                    "c\td\uFFFEe\uFFFFf"));
    r.ChildNode("Atr").SetAttribute("Tipo", "g\uFFFFh");
    for (const char* encoding : {"UTF-8", "ISO-8859-1"}) {
        std::string texto = Texto(doc, encoding);
        EXPECT_NE(texto.find("<Obs>a b c\td e f</Obs>"), std::string::npos) << texto;
        EXPECT_NE(texto.find("<Atr Tipo=\"g h\"/>"), std::string::npos) << texto;
        xmlDocPtr lido =
            xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, nullptr, XML_PARSE_NONET);
        EXPECT_NE(lido, nullptr) << encoding;
        // xmlFreeDoc accepts null, so a failed parse is reported for its encoding and the loop
        // still goes on to the next one.
        xmlFreeDoc(lido);
    }
}

TEST(XmlText, Latin1FileHoldsLatin1BytesAndReferencesForTheRest) {
    TXMLDocument doc;
    TXMLNode r = doc.CreateDocumentElement("R");
    r.SetChildText("Nome", "JOSÉ DA CONCEIÇÃO – 50€ 𝄞");
    // 0xC3 needs a continuation byte but meets "(", and 0xE9 opens a three-byte sequence but meets
    // "c". Each stray byte becomes U+FFFD, written as &#65533; because Latin-1 lacks it, and the
    // characters around it are kept.
    r.SetChildText("Ruim", std::string("a\xC3(b\xE9") + "c");  // broken UTF-8
    EXPECT_EQ(Texto(doc, "ISO-8859-1"),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
              "<R>\n"
              "  <Nome>JOS\xC9 DA CONCEI\xC7\xC3O &#8211; 50&#8364; &#119070;</Nome>\n"
              "  <Ruim>a&#65533;(b&#65533;c</Ruim>\n"
              "</R>\n");
    // The UTF-8 form keeps the characters as they are.
    EXPECT_NE(Texto(doc, "utf-8").find("JOSÉ DA CONCEIÇÃO – 50€ 𝄞"), std::string::npos);
    EXPECT_THROW(Texto(doc, "Windows-1252"), std::invalid_argument);
}

// The written bytes, read back by libxml2: the names resolve to the declared namespaces and every text,
// accented or not, comes back as it was set.
TEST(XmlText, Latin1OutputReadsBackThroughLibxml2) {
    const std::string nome = "AÇÚCAR & CAFÉ <LTDA> 1,5 KM – “Ω”";
    TXMLDocument doc;
    // Here the encoding is set on the document and Save receives default options, whereas Texto
    // names the encoding in the options of each save.
    doc.SetEncoding("ISO-8859-1");
    TXMLNode r = doc.CreateDocumentElement("DetalheMovimentoMensal");
    r.DeclareNamespace("", "urn:dados");
    r.DeclareNamespace("gen", "urn:gen");
    TXMLNode cnpj = r.ChildNode("Credor").ChildNode("gen:CNPJ");
    cnpj.SetAttribute("Tipo", nome);
    cnpj.SetChildText("Numero", nome);

    std::string bytes;
    doc.Save({}, [&](std::string_view l) {
        bytes += l;
        bytes += "\r\n";
    });
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> lido(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "x.xml", nullptr, XML_PARSE_NONET),
        &xmlFreeDoc);
    ASSERT_NE(lido, nullptr);
    // The first child can be the indentation before Credor, so the loop moves on to the first
    // element. The same step is repeated at each level below.
    xmlNodePtr credor = xmlDocGetRootElement(lido.get())->children;
    while (credor->type != XML_ELEMENT_NODE) credor = credor->next;
    ASSERT_STREQ(reinterpret_cast<const char*>(credor->ns->href), "urn:dados");
    xmlNodePtr g = credor->children;
    while (g->type != XML_ELEMENT_NODE) g = g->next;
    EXPECT_STREQ(reinterpret_cast<const char*>(g->ns->href), "urn:gen");
    xmlNodePtr numero = g->children;
    while (numero->type != XML_ELEMENT_NODE) numero = numero->next;
    EXPECT_STREQ(reinterpret_cast<const char*>(numero->name), "Numero");
    EXPECT_STREQ(reinterpret_cast<const char*>(numero->ns->href), "urn:gen");
    // Both libxml2 calls return a newly allocated string that the caller must release with
    // xmlFree, hence the deleter.
    std::unique_ptr<xmlChar, decltype(xmlFree)> texto(xmlNodeGetContent(numero), xmlFree);
    std::unique_ptr<xmlChar, decltype(xmlFree)> tipo(xmlGetProp(g, BAD_CAST "Tipo"), xmlFree);
    // libxml2 holds text as UTF-8 whatever the file's encoding, with references already resolved,
    // so the result compares directly with nome.
    EXPECT_EQ(reinterpret_cast<const char*>(texto.get()), nome);
    EXPECT_EQ(reinterpret_cast<const char*>(tipo.get()), nome);
}

// Typed accessors, lists of bindings and the children as data.
XML_TEXT(Nome)
XML_INT_NS(gen, Codigo)
XML_INT_ATTR(Tipo)
struct TXMLItem_t : TXMLBinding<TXMLItem_t, IntAttr_Tipo, Text_Nome, Int_gen_Codigo> {
    using TXMLBinding::TXMLBinding;
};
// Yields the base List_Item_TXMLItem_t, named in TXMLPai_t below, which supplies the accessor
// Item(). The item type has to be defined before it is used here.
XML_LIST(Item, TXMLItem_t)
XML_COMPLEX(Cabeca, TXMLItem_t)
struct TXMLPai_t : TXMLBinding<TXMLPai_t, Complex_Cabeca_TXMLItem_t, List_Item_TXMLItem_t> {
    using TXMLBinding::TXMLBinding;
};

TEST(XmlBinding, AccessorsReadAndWriteTheirChildren) {
    TXMLDocument doc;
    TXMLNode raiz = Raiz(doc);
    // The binding wraps the node it is given and adds no element of its own, so Item and Cabeca
    // are written directly under Raiz.
    TXMLPai_t pai(raiz);
    TXMLItem_t i = pai.Item().Add();
    // Codigo is written before Nome although the base list names Nome first: the file follows the
    // order of the calls, while ChildArray follows the base list.
    i.Codigo(42);
    i.Nome("x");
    i.Tipo(2);
    pai.Cabeca().Nome("c");
    EXPECT_EQ(pai.Item().Count(), 1);
    EXPECT_EQ(pai.Item()[0].Codigo(), 42);
    EXPECT_EQ(pai.Item()[0].Tipo(), 2);
    EXPECT_EQ(pai.Cabeca().Nome(), "c");
    EXPECT_EQ(Texto(doc), kDeclaracao + kRaiz +
                              "  <Item Tipo=\"2\">\n"
                              "    <gen:Codigo>42</gen:Codigo>\n"
                              "    <Nome>x</Nome>\n"
                              "  </Item>\n"
                              "  <Cabeca>\n"
                              "    <Nome>c</Nome>\n"
                              "  </Cabeca>\n"
                              "</Raiz>\n");

    ASSERT_EQ(TXMLPai_t::ChildArray.size(), 2u);
    EXPECT_EQ(TXMLPai_t::ChildArray[1].name, "Item");
    EXPECT_EQ(TXMLPai_t::ChildArray[1].kind, TXMLChildKind::List);
    auto filhos = TXMLPai_t::ChildArray[1].children();
    ASSERT_EQ(filhos.size(), 3u);
    EXPECT_EQ(filhos[0].kind, TXMLChildKind::IntegerAttribute);
    EXPECT_EQ(filhos[2].name, "gen:Codigo");
}

TEST(XmlTree, TextOfEveryLengthIsKept) {
    TXMLDocument doc;
    TXMLNode r = doc.CreateDocumentElement("R");
    std::string longo(200000, 'x');  // larger than a text block's share
    for (int k = 0; k < 3000; ++k) r.AddChild("C").SetText(std::string(500, static_cast<char>('a' + k % 26)));
    r.SetChildText("Longo", longo);
    r.AddChild("D").SetText("fim");
    TXMLNodeCollection c(r, "C");
    // 2999 % 26 is 9, so the last C holds 500 times the letter j. It is read after some 1.7
    // million characters have been stored, which shows that later text did not disturb earlier
    // text.
    EXPECT_EQ(c.Nodes(2999).Text(), std::string(500, static_cast<char>('a' + 2999 % 26)));
    EXPECT_EQ(r.ChildText("Longo"), longo);
    EXPECT_EQ(r.ChildText("D"), "fim");
    // One root, 3000 C elements, Longo and D. The reads above found existing children; a miss
    // would have created one and raised the count.
    EXPECT_EQ(doc.ElementCount(), 3003u);
}

}  // namespace
