/*
 * Turns the records of an XML file into rows of the shared table Qrb and builds a printable report
 * from them. VISUALIZAR_DADOS drives it: it loads the document, picks a branch from the schema
 * reference, has the table created and ordered, walks the tree and hands the rows to one layout.
 * Between reading an element and posting its row, the values wait as text in the members. The walk
 * needs referencia and the layouts need arquivo, so both are set first. The layouts open a heading
 * whenever a key differs from the row before, so their grouping rests on the index chosen before
 * the walk.
 */
#include "xmlview/RelatorioXml.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "database/TDM.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"
#include "xmlview/LeituraXml.h"
#include "xmlview/ValidacaoXml.h"

using data::FieldDef;
using data::FieldType;

namespace xmlview {
namespace {

std::string Maiusculas(std::string s) {
    // The lambda takes unsigned char because toupper is not defined for the negative values a
    // plain char can hold in UTF-8 text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// The element's name as the file writes it, prefix included.
std::string Nome(xmlNode* n) {
    std::string nome;
    if (n->ns && n->ns->prefix) nome = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":";
    return nome + reinterpret_cast<const char*>(n->name);
}

bool TemFilhoElemento(xmlNode* n) {
    for (xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return true;
    return false;
}

// An element holding text and no element.
bool SoTexto(xmlNode* n) {
    // This test comes first because an indented parent also holds text nodes, the white space
    // between its children. An element with neither text nor children gives false as well, so an
    // empty one does not count as text.
    if (TemFilhoElemento(n)) return false;
    for (xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) return true;
    return false;
}

std::string Conteudo(xmlNode* n) {
    // libxml2 hands over an allocated copy, which is freed here once the string has its own. A
    // null result becomes an empty string.
    xmlChar* v = xmlNodeGetContent(n);
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// The closing-period files add "_13" or "_14" to the container names; the container is the same.
bool Conteiner(const std::string& nomeMaiusculo) {
    static const char* nomes[] = {"CONTASCORRENTES", "LISTACADASTROS", "MOVIMENTOMENSAL",
                                  "PPAINICIAL",      "LDOINICIAL",     "LOAINICIAL"};
    std::string n = nomeMaiusculo;
    // Exactly three characters go, and just for these two endings: "MOVIMENTOMENSAL_13" is looked
    // up as "MOVIMENTOMENSAL". The rest must match a name of the list in full.
    if (n.size() > 3 && (n.ends_with("_13") || n.ends_with("_14"))) n.resize(n.size() - 3);
    return std::find(std::begin(nomes), std::end(nomes), n) != std::end(nomes);
}

// Cut to a field's size in characters (UTF-8 text).
std::string Corta(const std::string& s, size_t max) {
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so only the others are counted. The cut
        // falls on the first byte of the character after the last allowed one and cannot split a
        // character: "éa" cut to 1 keeps both bytes of "é" and drops the "a".
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == max) return s.substr(0, i);
            ++chars;
        }
    }
    return s;
}

// Gives a balance its sign from its nature: "150.00" with "C" is stored as -150.00, and with any
// other nature it stays as written. That lets debit and credit balances be added up directly.
// Empty text gives Null, which keeps a missing amount apart from zero.
data::Value Saldo(const std::string& texto, const std::string& natureza) {
    if (texto.empty()) return fb::Null{};
    fb::Decimal d = data::ExactDecimal(texto, 2);  // a third decimal is not rounded away unseen
    if (natureza == "C") d.units = -d.units;
    return d;
}

std::string Valor(data::DataSet& ds, const char* campo) {
    // A missing amount prints as a blank cell, not as 0.00.
    return ds[campo].IsNull() ? "" : ds[campo].AsDecimal(2).ToString();
}

// Running totals of the four amount columns for one block of a report. Missing amounts are
// skipped. The opening and closing balances were signed when the row was written, so their totals
// are net.
struct Somas {
    fb::Decimal si{0, 2}, d{0, 2}, c{0, 2}, sf{0, 2};
    void Soma(data::DataSet& ds) {
        auto mais = [&](fb::Decimal& t, const char* campo) {
            // Both sides have two decimals, so the units can be added as they are.
            if (!ds[campo].IsNull()) t.units += ds[campo].AsDecimal(2).units;
        };
        mais(si, "SALDOINICIAL");
        mais(d, "DEBIT");
        mais(c, "CREDI");
        mais(sf, "SALDOATUAL");
    }
};

const char* kNotas[] = {
    "Obs: Estão nesse XML somente contas que exigem detalhamento por conta corrente e somente contas correntes "
    "com lançamento no periodo. ",
    "(*)  Para confronto de valores com o balancete conta contabil deverão ser confrontados somente os movimentos "
    "de débito e crédito do periodo. Caso a conta corrente tenha saldo inicial ou final mas",
    "não teve movimento no periodo, não será incluida nesse relatório inviabilizando assim o confronto dos saldos "
    "com o balancete conta contabil.",
};

// Eight columns, matching the eight cells that Correntes and CONTA_CONTABIL pass to Titles, Detail
// and Total. A column added here needs a cell in each of those calls. Just the first width differs
// between the layouts.
std::vector<report::Column> ColunasValores(report::Column primeira) {
    using report::Align;
    return {primeira,         {1.2},
            {0.3},            {1, Align::Right},
            {1, Align::Right}, {1, Align::Right},
            {1, Align::Right}, {0.3}};
}

}  // namespace

RelatorioXml::RelatorioXml(TDM& dm) : dm_(dm) {}

void RelatorioXml::CRIA_TABELA_RELATORIO() {
    auto& q = dm_.Qrb;
    q.Close();
    // The definitions of an earlier run are dropped first, or AddField would add the same names to
    // them again.
    q.FieldDefs().clear();
    // The text sizes here are repeated as the limits given to Corta in GRAVA_LINHA_RELATORIO, so
    // the two must change together.
    q.AddField(FieldDef{"TAG", FieldType::String, 80});
    q.AddField(FieldDef{"CAMPOS", FieldType::String, 200});
    q.AddField(FieldDef{"MES", FieldType::Integer});
    q.AddField(FieldDef{"CONTA", FieldType::String, 20});
    q.AddField(FieldDef{"ENTIDADE", FieldType::Integer});
    q.AddField(FieldDef{"CORRENTE", FieldType::String, 200});
    q.AddField(FieldDef{"NATINICIAL", FieldType::String, 1});
    q.AddField(FieldDef{"SALDOINICIAL", FieldType::Decimal, 0, 2});
    q.AddField(FieldDef{"CREDI", FieldType::Decimal, 0, 2});
    q.AddField(FieldDef{"DEBIT", FieldType::Decimal, 0, 2});
    q.AddField(FieldDef{"SALDOATUAL", FieldType::Decimal, 0, 2});
    q.AddField(FieldDef{"NATFINAL", FieldType::String, 1});
    q.CreateDataSet();
}

// Walks the tree depth first, in file order, and writes one row for each element that stands
// directly under a container and is not plain text. The root is not a record, because its parent
// is the document and not an element. The walk goes on below a record too, so a container nested
// inside one yields rows of its own.
void RelatorioXml::PERCORRE_XML_RELATORIO(xmlNode* E) {
    if (E == nullptr || E->type != XML_ELEMENT_NODE) return;
    if (!SoTexto(E) && E->parent && E->parent->type == XML_ELEMENT_NODE && Conteiner(Maiusculas(Nome(E->parent)))) {
        INICIA_LINHA_XML(E);
        // The tag is set after INICIA_LINHA_XML, which clears it along with the other members.
        tag_ = Nome(E);
        GRAVA_LINHA_RELATORIO();
    }
    for (xmlNode* c = E->children; c; c = c->next) PERCORRE_XML_RELATORIO(c);
}

void RelatorioXml::INICIA_LINHA_XML(xmlNode* E) {
    // Worked out again for each record from referencia, and before the clearing, which depends on
    // it.
    modoContabil_ = Maiusculas(referencia).find("CONTASCONTABEIS") != std::string::npos;
    LIMPA_CAMPOS_XML();
    LE_CAMPOS_XML(E);
}

// Empties what the previous record left, so that a balance absent from this one is stored as Null
// and does not repeat the amount of the row before.
void RelatorioXml::LIMPA_CAMPOS_XML() {
    corrente_.clear();
    campos_.clear();
    tag_.clear();
    natInicial_.clear();
    natFinal_.clear();
    saldoInicial_.clear();
    credito_.clear();
    debito_.clear();
    saldoFinal_.clear();
    // Accounting-accounts records carry the account and entity once for several movements.
    if (!modoContabil_) {
        // When this is skipped, a record without its own account or entity keeps the last ones
        // read, so the order of the records in the file matters.
        entidade_.clear();
        conta_.clear();
    }
}

// Gathers the record element and everything below it into the members, in file order. Seven names
// have a member of their own; when one occurs twice in a record, the last value stays. Other
// elements add their name to campos_ and their text to corrente_, so Banco with 001 and Agencia
// with 1234 give "Banco Agencia" and "001 1234", apart from extra spaces. campos_ thus tells which
// fields a record has, and the layouts use it as a sub-group key.
void RelatorioXml::LE_CAMPOS_XML(xmlNode* X) {
    if (X == nullptr || X->type != XML_ELEMENT_NODE) return;
    std::string nome, valor;
    // For an element with children, or an empty one, both strings stay empty, so it adds only
    // spaces to the running texts.
    if (SoTexto(X)) {
        nome = Nome(X);
        valor = Conteudo(X);
    }
    std::string n = Maiusculas(Nome(X));
    // Positions are not cleared between records. An old one does no harm, because the text of an
    // absent balance is empty and Saldo returns Null before it could raise the error that looks
    // here.
    if (n == "SALDOINICIAL" || n == "MOVIMENTOCREDITO" || n == "MOVIMENTODEBITO" || n == "SALDOFINAL")
        ondeValor_[n] = {Nome(X), xmlGetLineNo(X)};
    if (n == "CONTACONTABIL") conta_ = valor;
    else if (n == "NATINICIAL") natInicial_ = valor;
    else if (n == "NATFINAL") natFinal_ = valor;
    else if (n == "SALDOINICIAL") saldoInicial_ = valor;
    else if (n == "MOVIMENTOCREDITO") credito_ = valor;
    else if (n == "MOVIMENTODEBITO") debito_ = valor;
    else if (n == "SALDOFINAL") saldoFinal_ = valor;
    else {
        corrente_ += " " + valor;
        campos_ += " " + nome;
        // The entity is kept in addition to its place in the running texts, not instead of it.
        if (n == "ENTIDADE" || n == "ENTIDADECTB") entidade_ = valor;
    }
    std::string atributos;
    for (xmlAttr* a = X->properties; a; a = a->next) {
        std::string an = a->ns && a->ns->prefix ? std::string(reinterpret_cast<const char*>(a->ns->prefix)) + ":" : "";
        an += reinterpret_cast<const char*>(a->name);
        // An attribute tipo with value 1 is added as [tipo = "1"]. The cast works because xmlAttr
        // begins with the same fields as xmlNode, and xmlNodeGetContent goes by the type field
        // among them.
        atributos += " [" + an + " = \"" + Conteudo(reinterpret_cast<xmlNode*>(a)) + "\"]";
    }
    // Attributes are added for the named elements too, so those on a balance element also show in
    // CORRENTE.
    corrente_ += " " + atributos;
    for (xmlNode* c = X->children; c; c = c->next) LE_CAMPOS_XML(c);
}

// Writes the gathered members as one row. It runs after the whole record was read, so a nature may
// stand before or after its balance in the file.
void RelatorioXml::GRAVA_LINHA_RELATORIO() {
    auto& q = dm_.Qrb;
    // Lets the walk be started on its own, without VISUALIZAR_DADOS having created the table.
    if (!q.Active()) CRIA_TABELA_RELATORIO();
    q.Append();
    q["TAG"] = Corta(tag_, 80);
    q["CAMPOS"] = Corta(campos_, 200);
    q["CONTA"] = Corta(conta_, 20);
    // With no entity the field is left unset, and CONTA_CONTABIL prints a blank cell for it.
    if (!entidade_.empty()) {
        try {
            q["ENTIDADE"] = data::ToInteger(entidade_);
        } catch (const data::ConversionError&) {
            // An entity code that is not a number prints blank; its text is in CORRENTE anyway.
        }
    }
    q["CORRENTE"] = Corta(corrente_, 200);
    q["NATINICIAL"] = Corta(natInicial_, 1);
    q["NATFINAL"] = Corta(natFinal_, 1);
    // A number the report cannot show as it is written (a third decimal, beyond the amounts' range) stops it,
    // naming the element and its line: the file may pass its schema and still hold one.
    auto saldo = [&](const std::string& texto, const std::string& natureza, const char* elemento) {
        try {
            return Saldo(texto, natureza);
        } catch (const data::ConversionError& e) {
            // The position is that of the last such element read, the same one whose text is being
            // converted.
            const auto& onde = ondeValor_[elemento];
            throw data::ConversionError("O elemento " + onde.first + " da linha " + std::to_string(onde.second) +
                                        " tem um valor que o relatório não mostra: " + e.what());
        }
    };
    q["SALDOINICIAL"] = saldo(saldoInicial_, natInicial_, "SALDOINICIAL");
    // Credits and debits are passed with no nature, so they keep the sign the file gives them;
    // only the two balances are turned by theirs.
    q["CREDI"] = saldo(credito_, "", "MOVIMENTOCREDITO");
    q["DEBIT"] = saldo(debito_, "", "MOVIMENTODEBITO");
    q["SALDOATUAL"] = saldo(saldoFinal_, natFinal_, "SALDOFINAL");
    q.Post();
}

// Starts a report with what the layouts share: client data in the header, the title, and the
// file's path in the footer. The client query is opened only if it is closed.
report::Report RelatorioXml::Base(const std::string& titulo) {
    report::Report r;
    auto& c = dm_.QrCliente;
    if (!c.Active()) c.Open();
    r.header = {c["clnt1"].AsString(), c["cgc"].AsString(), c["endere"].AsString()};
    r.title = titulo;
    r.footer = arquivo;
    return r;
}

// The register and planning layouts: one group per element, a sub-group per set of fields, one line per record.
report::Report RelatorioXml::PorTag(report::Report r) {
    r.columns = {{1}};
    auto& q = dm_.Qrb;
    std::string tag, campos;
    bool primeiro = true, sombra = false;
    for (q.First(); !q.Eof(); q.Next()) {
        // The flag opens a heading for the first row even when its tag is empty and equals the
        // initial string.
        if (primeiro || q["TAG"].AsString() != tag) {
            tag = q["TAG"].AsString();
            r.Group(tag);
            // Raised again so that a new tag opens its own sub-group even when its fields are the
            // same as those of the last row of the previous tag.
            primeiro = true;
        }
        if (primeiro || q["CAMPOS"].AsString() != campos) {
            campos = q["CAMPOS"].AsString();
            r.Group(campos, 1);
        }
        primeiro = false;
        r.Detail({q["CORRENTE"].AsString()}, sombra);
        // Shading alternates from row to row and is not restarted by a heading.
        sombra = !sombra;
    }
    return r;
}

report::Report RelatorioXml::CADASTROS() { return PorTag(Base("CADASTROS CONTÁBEIS")); }

// Builds both current-account layouts. The field named by grupo, TAG or CONTA, opens the main
// group, and each run of rows with the same CAMPOS under it is a block with its own titles and
// total.
report::Report RelatorioXml::Correntes(const char* grupo, const char* rotuloTotal) {
    report::Report r = Base("CONTAS CORRENTES");
    r.notes.assign(std::begin(kNotas), std::end(kNotas));
    r.columns = ColunasValores({4});
    auto& q = dm_.Qrb;
    std::string chave, campos;
    bool aberto = false;
    Somas s;
    // Ends the open block: prints its total, clears the sums and marks no block as open. With none
    // open it prints nothing, so it may be called twice in a row, as happens when the main key
    // changes.
    auto fecha = [&] {
        if (aberto)
            r.Total({rotuloTotal, "", "", s.si.ToString(), s.d.ToString() + " (*)", s.c.ToString() + " (*)",
                     s.sf.ToString(), ""});
        s = Somas{};
        aberto = false;
    };
    bool novoGrupo = true;
    for (q.First(); !q.Eof(); q.Next()) {
        if (novoGrupo || q[grupo].AsString() != chave) {
            // The total has to be printed before the next heading, or it would appear under the
            // wrong group. Closing also forces a new block below, even if CAMPOS did not change.
            fecha();
            chave = q[grupo].AsString();
            r.Group(chave);
            novoGrupo = false;
        }
        if (!aberto || q["CAMPOS"].AsString() != campos) {
            fecha();
            campos = q["CAMPOS"].AsString();
            r.Group(campos, 1);
            r.Titles({"", "Conta", "", "SALDO INICIAL", "DÉBITO", "CRÉDITO", "SALDO FINAL", ""});
            aberto = true;
        }
        r.Detail({q["CORRENTE"].AsString(), q["CONTA"].AsString(), q["NATINICIAL"].AsString(),
                  Valor(q, "SALDOINICIAL"), Valor(q, "DEBIT"), Valor(q, "CREDI"), Valor(q, "SALDOATUAL"),
                  q["NATFINAL"].AsString()});
        // Added after any closing above, so a row counts in its own block and not in the one
        // before.
        s.Soma(q);
    }
    // The last block has no following row to close it. With an empty table nothing is open and no
    // total prints.
    fecha();
    return r;
}

report::Report RelatorioXml::RELATORIO_TAG() { return Correntes("TAG", ""); }
report::Report RelatorioXml::RELATORIO_CONTA() { return Correntes("CONTA", "TOTAL DO MOVIMENTO DO PERIODO"); }

// One group per account, with a total after each. The column titles are printed once at the top,
// not per block as in Correntes.
report::Report RelatorioXml::CONTA_CONTABIL() {
    report::Report r = Base("CONTAS CONTÁBEIS");
    r.columns = ColunasValores({1});
    r.Titles({"ENTIDADE", "Conta", "", "SALDO INICIAL", "DÉBITO", "CRÉDITO", "SALDO FINAL", ""});
    auto& q = dm_.Qrb;
    std::string conta;
    bool aberto = false;
    Somas s;
    // Unlike its namesake in Correntes, this leaves aberto alone: the flag only marks that the
    // first row has passed, and a new group follows each call except the last.
    auto fecha = [&] {
        if (aberto) r.Total({"", "", "", s.si.ToString(), s.d.ToString(), s.c.ToString(), s.sf.ToString(), ""});
        s = Somas{};
    };
    for (q.First(); !q.Eof(); q.Next()) {
        if (!aberto || q["CONTA"].AsString() != conta) {
            fecha();
            conta = q["CONTA"].AsString();
            r.Group(conta);
            aberto = true;
        }
        r.Detail({q["ENTIDADE"].IsNull() ? "" : q["ENTIDADE"].AsString(), q["CONTA"].AsString(),
                  q["NATINICIAL"].AsString(), Valor(q, "SALDOINICIAL"), Valor(q, "DEBIT"), Valor(q, "CREDI"),
                  Valor(q, "SALDOATUAL"), q["NATFINAL"].AsString()});
        s.Soma(q);
    }
    fecha();
    return r;
}

report::Report RelatorioXml::PLANEJAMENTO(const std::string& tipo) {
    report::Report r = Base("PLANEJAMENTO");
    // The kind goes in as the only note, and it may be empty when the path did not reveal it.
    r.notes = {tipo};
    return PorTag(std::move(r));
}

std::optional<report::Report> RelatorioXml::VISUALIZAR_DADOS(const std::string& caminho) {
    auto& ui = dm_.UI();
    std::error_code ec;
    // The overload with an error code is used so that a path that cannot be examined counts as
    // missing and does not throw.
    if (caminho.empty() || !std::filesystem::is_regular_file(caminho, ec)) {
        ui.Box("Atenção", "Informe qual xml você deseja visualizar!", ui::Icon::Warning);
        return std::nullopt;
    }
    ValidacaoXml(dm_).RETORNA_CAMINHO_AUDESP();
    DocXml doc;
    {
        // The inner block ends the life of espera once the file is read, before the grouping
        // question or a warning can come up.
        auto espera = ui.Wait("Carregando Arquivo...");
        std::vector<ErroXml> erros;
        doc = LE_ARQUIVO_XML(caminho, erros);
        if (!doc)
            throw std::runtime_error(ValidacaoXml::MENSAGEM_ERRO(
                erros.empty() ? ErroXml{0, 0, "Falha na leitura do arquivo", {}} : erros.front()));
    }
    arquivo = caminho;
    referencia = REFERENCIA_ESQUEMA(doc.get());
    std::string R = Maiusculas(referencia);
    auto& q = dm_.Qrb;
    // Each branch calls this with the order its layout needs. The table is made anew, so rows of
    // an earlier report do not mix in, and the index is set before the first row goes in.
    auto percorre = [&](const std::string& ordem) {
        q.Close();
        CRIA_TABELA_RELATORIO();
        q.SetIndexFieldNames(ordem);
        PERCORRE_XML_RELATORIO(xmlDocGetRootElement(doc.get()));
    };
    // Returning nullopt lets the caller warn the user and leave in one statement.
    auto naoEsperado = [&] {
        ui.Box("Atenção", "O arquivo " + caminho + " não é do tipo esperado!", ui::Icon::Warning);
        return std::nullopt;
    };

    std::optional<report::Report> r;
    if (R.find("CADASTROSCONTABEIS") != std::string::npos) {
        auto espera = ui.Wait("Montando relatório...");
        percorre("TAG;CAMPOS;CORRENTE");
        if (!q.IsEmpty()) r = CADASTROS();
    } else if (R.find("CONTASCORRENTES") != std::string::npos) {
        // Yes groups by account ("&CONTA"), No by current-account kind ("&TAG").
        ui::Button b = ui.Show({ui::Kind::Dialog, "AUDESP",
                                "Agrupar relatório por...\rCONTA - Agrupa as informações das contas correntes por "
                                "CONTA do Plano!\rTAG - Agrupa as informações das contas correntes por TIPO de "
                                "Conta Corrente!",
                                ui::Icon::Information, ui::Yes | ui::No | ui::Cancel, ui::Yes, {},
                                {{ui::Yes, "&CONTA"}, {ui::No, "&TAG"}, {ui::Cancel, "&Cancelar"}}});
        // Cancelling is checked before percorre, so Qrb is left as it was and no message follows.
        if (b == ui::Cancel) return std::nullopt;
        percorre(b == ui::Yes ? "CONTA" : "TAG;CAMPOS;CORRENTE");
        if (!q.IsEmpty()) r = b == ui::Yes ? RELATORIO_CONTA() : RELATORIO_TAG();
    } else if (R.find("CONTASCONTABEIS") != std::string::npos) {
        percorre("CONTA");
        // Keeps rows whose closing balance is present and not zero. The totals in CONTA_CONTABIL
        // therefore cover just those rows.
        q.SetFilter([](data::DataSet& ds) {
            return !ds["SALDOATUAL"].IsNull() && ds["SALDOATUAL"].AsDecimal(2).units != 0;
        });
        if (!q.IsEmpty()) r = CONTA_CONTABIL();
        // Qrb belongs to the data module and outlives this call, so the filter is taken off again.
        q.ClearFilter();
    } else {
        static const std::pair<const char*, const char*> planos[] = {
            {"PPA_INICIAL", "PPA INICIAL"}, {"LDO_INICIAL", "LDO INICIAL"}, {"LOA_INICIAL", "LOA INICIAL"},
            {"PPA_MES", "PPA ATUAL"},       {"LDO_MES", "LDO ATUAL"},       {"LOA_MES", "LOA ATUAL"}};
        bool plano = false;
        // The schema reference decides whether the file is a plan at all; the path, searched
        // further down, only supplies the label.
        for (const auto& p : planos) plano |= R.find(p.first) != std::string::npos;
        if (!plano) return naoEsperado();
        std::string tipo, C = Maiusculas(caminho);
        // The whole path is searched, folders included, and the loop does not stop, so a later
        // entry of the list wins. "LOA_INICIAL.xml" gives "LOA INICIAL"; with no match the label
        // stays empty.
        for (const auto& p : planos)
            if (C.find(p.first) != std::string::npos) tipo = p.second;
        auto espera = ui.Wait("Montando relatório...");
        percorre("TAG;CORRENTE");
        if (!q.IsEmpty()) r = PLANEJAMENTO(tipo);
    }
    // A file of a known kind whose records the walk does not find would print an empty report: say so instead.
    if (!r) ui.Box("Atenção", "Nenhum dado para exibir no arquivo " + caminho + "!", ui::Icon::Warning);
    return r;
}

}  // namespace xmlview
