// The exercise 2011 of the Contas Correntes tests: a client, its entities, a chart with the accounts of the
// available funds (kind 1), bank accounts (kind 2) and creditors (kind 3), and a journal whose months each
// test runs through the monthly run. Amounts in reais.
//
// Entity 1 (AUDESP code 100), the chosen entity:
//   kind 1, account 111110101, source and application code (FONGRUPO VINGRUPO VINCODIGO):
//     01/01 kind 1  D 1000 01 110 000      01/01 kind 4  D 50 01 110 000     15/01 kind 4  C 200 01 110 000
//     10/02 kind 4  D 70   01 110 000      10/03 kind 4  D 30 1  110 000     12/03 kind 4  C 5   01 110 000
//     20/03 kind 4  D 0 C 0 03 110 000 (a current account whose four amounts are zero)
//     31/12 kind 34 C 895  01 110 000 (final closing)
//   kind 1, account 191110101 (a budget control account the final closing leaves out):
//     10/03 kind 4  D 7 01 110 000         31/12 kind 34 C 7 01 110 000
//   kind 2, account 111120101, bank account (BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML):
//     01/01 kind 1  D 500 001 1234 5 10001 X     05/03 kind 4  C 100 001 1234 5 10001 X
//     07/02 kind 4  D 25  001 2222 - 20002 -     06/03 kind 4  D 40  ""  2222 - 20002 -  (empty bank: "001")
//   kind 3, account 211110101, creditor (FORN_TIPO FORN_IDENT):
//     01/01 kind 1  C 300 1  11.111.111/0001-11  08/03 kind 4  D 100 01 11.111.111/0001-11
//     09/03 kind 4  C 80  2  123.456.789-00      09/03 kind 4  C 20  02 123.456.789-00
// Entity 2 (AUDESP code 200): 10/03 kind 4 D 999 on 111110101, never part of entity 1's rows.
// Sources "01", "02", "03" and "1" are registered; "1" and "01" are the same source, "2" and "02" the same
// creditor type.
#pragma once

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "monthly/Mensais.h"
#include "platform/ui/UserInterface.h"

namespace contas_correntes_teste {

inline const char* kCnpj = "46.523.015/0001-35";

inline const char* kCadastros = R"(
    INSERT INTO CADCLI (CLNT1, CGC, EST, MEXER, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, CONVERSAO_DIARIO,
      VINC_AUDESP, TRAVA) VALUES ('PREFEITURA MUNICIPAL', '46.523.015/0001-35', 'SP', 2011, 1, 'I', 'N', 'N',
      'S', '2011-12-31');
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 100);
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 200);
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'AUTARQUIA', 300);
    INSERT INTO DESCON (EMPRESA) VALUES (1);
    INSERT INTO DESCON (EMPRESA) VALUES (2);
    INSERT INTO DESCON (EMPRESA) VALUES (3);
    INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('01', 'TESOURO');
    INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('02', 'TRANSFERENCIAS');
    INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('03', 'PROPRIOS');
    INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('1', 'TESOURO (ANTIGO)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('111110101', 'CAIXA', 'D', 'A', '(1)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('191110101', 'CREDITO', 'D', 'A', '(1)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('295110101', 'CONTROLE', 'C', 'A', '(1)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('111120101', 'BANCOS', 'D', 'A', '(2)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('211110101', 'FORNECEDORES', 'C', 'A', '(3)(13)');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ESPECIFIC) VALUES ('411120100', 'RECEITA', 'C', 'A', '(4)');
)";

inline const char* kDiario = R"(
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1, 1, '111110101', '2011-01-01', 1000, 0, 1, '01', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (2, 1, '111110101', '2011-01-01', 50, 0, 4, '01', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (3, 1, '111110101', '2011-01-15', 0, 200, 4, '01', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (4, 1, '111110101', '2011-02-10', 70, 0, 4, '01', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (5, 1, '111110101', '2011-03-10', 30, 0, 4, '1', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (6, 1, '111110101', '2011-03-12', 0, 5, 4, '01', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (7, 1, '111110101', '2011-03-20', 0, 0, 4, '03', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (8, 1, '111110101', '2011-12-31', 0, 895, 34, '01', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (9, 1, '191110101', '2011-03-10', 7, 0, 4, '01', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (10, 1, '191110101', '2011-12-31', 0, 7, 34, '01', '110', '000');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (11, 1, '111120101', '2011-01-01', 500, 0, 1, '001', '1234', '5', '10001', 'X');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (12, 1, '111120101', '2011-03-05', 0, 100, 4, '001', '1234', '5', '10001', 'X');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (13, 1, '111120101', '2011-02-07', 25, 0, 4, '001', '2222', NULL, '20002', NULL);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (14, 1, '111120101', '2011-03-06', 40, 0, 4, '', '2222', NULL, '20002', NULL);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FORN_TIPO, FORN_IDENT) VALUES (15, 1, '211110101', '2011-01-01', 0, 300, 1, '1', '11.111.111/0001-11');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FORN_TIPO, FORN_IDENT) VALUES (16, 1, '211110101', '2011-03-08', 100, 0, 4, '01', '11.111.111/0001-11');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FORN_TIPO, FORN_IDENT) VALUES (17, 1, '211110101', '2011-03-09', 0, 80, 4, '2', '123.456.789-00');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FORN_TIPO, FORN_IDENT) VALUES (18, 1, '211110101', '2011-03-09', 0, 20, 4, '02', '123.456.789-00');
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (19, 2, '111110101', '2011-03-10', 999, 0, 4, '01', '110', '000');
)";

// The records of a written Contas Correntes file, one text per record: the element's name, then each simple
// child as name=text and each attribute as element@name=value, in the order of the file.
inline std::string Texto(const xmlChar* t) { return t ? reinterpret_cast<const char*>(t) : ""; }

inline std::string Nome(xmlNodePtr e) {
    std::string n = Texto(e->name);
    if (e->ns && e->ns->prefix) n = Texto(e->ns->prefix) + ":" + n;
    return n;
}

inline std::string Conteudo(xmlNodePtr n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string r = Texto(v);
    xmlFree(v);
    return r;
}

inline void Folhas(xmlNodePtr e, std::string& s) {
    for (xmlAttrPtr a = e->properties; a; a = a->next)
        s += " " + Nome(e) + "@" + Texto(a->name) + "=" + Conteudo(reinterpret_cast<xmlNodePtr>(a));
    bool filhos = false;
    for (xmlNodePtr c = e->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) {
            filhos = true;
            Folhas(c, s);
        }
    if (!filhos && !e->properties) s += " " + Nome(e) + "=" + Conteudo(e);
}

inline std::vector<std::string> Registros(const std::string& arquivo) {
    std::vector<std::string> r;
    xmlDocPtr doc = xmlReadFile(arquivo.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!doc) return {"<arquivo ilegível>"};
    for (xmlNodePtr c = xmlDocGetRootElement(doc)->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || Texto(c->name).rfind("ContasCorrentes", 0) != 0) continue;
        for (xmlNodePtr reg = c->children; reg; reg = reg->next) {
            if (reg->type != XML_ELEMENT_NODE) continue;
            std::string s = Texto(reg->name);
            for (xmlNodePtr f = reg->children; f; f = f->next)
                if (f->type == XML_ELEMENT_NODE) Folhas(f, s);
            r.push_back(s);
        }
    }
    xmlFreeDoc(doc);
    return r;
}

// The file validated against the test data's schema of the Contas Correntes document (esquema: its base
// name): the errors found, empty when valid.
inline std::vector<std::string> Valida(const std::string& arquivo, const std::string& esquema) {
    const char* dados = std::getenv("ZUNT_TEST_DATA");
    if (!dados) return {"ZUNT_TEST_DATA não definido"};
    std::string xsd = (std::filesystem::path(dados) / "xsd" / "dadoscontabeis" / (esquema + ".XSD")).string();
    std::vector<std::string> erros;
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.c_str());
    xmlSchemaPtr s = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    if (!s) return {"esquema ilegível: " + xsd};
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(
        vc,
        [](void* ctx, xmlErrorPtr e) {
            static_cast<std::vector<std::string>*>(ctx)->push_back(std::to_string(e->line) + ": " +
                                                                   e->message);
        },
        &erros);
    int r = xmlSchemaValidateFile(vc, arquivo.c_str(), 0);
    xmlSchemaFreeValidCtxt(vc);
    xmlSchemaFree(s);
    if (r != 0 && erros.empty()) erros.push_back("arquivo inválido (" + std::to_string(r) + ")");
    return erros;
}

// A simple child of the file's descriptor.
inline std::string Descritor(const std::string& arquivo, const std::string& filho) {
    std::string r;
    xmlDocPtr doc = xmlReadFile(arquivo.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!doc) return "<arquivo ilegível>";
    for (xmlNodePtr c = xmlDocGetRootElement(doc)->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Texto(c->name) == "Descritor")
            for (xmlNodePtr f = c->children; f; f = f->next)
                if (f->type == XML_ELEMENT_NODE && Texto(f->name) == filho) r = Conteudo(f);
    xmlFreeDoc(doc);
    return r;
}

// The rows of a working table, one text each: the columns asked for, joined by "|", in CODIGO order.
inline std::vector<std::string> Linhas(fb::Attachment& att, const std::string& sql) {
    fb::Transaction t = att.Start();
    fb::Statement st = att.Prepare(t, sql);
    fb::Cursor c = st.Open(t);
    std::vector<std::string> r;
    std::vector<fb::Value> row;
    while (c.Fetch(row)) {
        std::string s;
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) s += "|";
            const fb::Value& v = row[i];
            if (fb::IsNull(v))
                s += "NULL";
            else if (auto d = std::get_if<fb::Decimal>(&v))
                s += d->ToString();
            else if (auto n = std::get_if<int64_t>(&v))
                s += std::to_string(*n);
            else if (auto x = std::get_if<std::string>(&v))
                s += *x;
        }
        r.push_back(s);
    }
    t.Commit();
    return r;
}

// A store the database refuses: a trigger on each table named refuses its new rows while the table is listed
// in RECUSA_GRAVACAO (a test lists it, runs the month and takes it out again).
inline std::string RECUSA_GRAVACAO(const std::vector<std::string>& tabelas) {
    std::string s =
        "CREATE EXCEPTION E_GRAVACAO_RECUSADA 'linha recusada pelo teste';\n"
        "CREATE TABLE RECUSA_GRAVACAO (TABELA VARCHAR(31));\nSET TERM ^ ;\n";
    for (const std::string& t : tabelas)
        s += "CREATE TRIGGER TR_RECUSA_" + t.substr(std::string("ADP_CCR_").size()) + " FOR " + t +
             " BEFORE INSERT AS BEGIN IF (EXISTS (SELECT 1 FROM RECUSA_GRAVACAO WHERE TABELA = '" + t +
             "')) THEN EXCEPTION E_GRAVACAO_RECUSADA; END^\n";
    return s + "SET TERM ; ^\n";
}

// ---- a run of the monthly window with only the Contas Correntes file checked ---------------------------

// The output folder and AUDESP.INI of an installation (its registers and journal are the test's).
inline std::string PREPARA_SAIDA(const fixtures::Installation& inst) {
    std::filesystem::path saida = inst.Dir().Path() / "xml";
    std::filesystem::create_directories(saida);
    std::ofstream ini(std::filesystem::path(inst.ExeFolder()) / "AUDESP.INI", std::ios::binary);
    ini << "[" << kCnpj << "]\r\nDIR2011=" << saida.string() << "/\r\n"
        << "SIAFI_CODIGO=VAROZA                       6789\r\n"
        << "[INSTALACAO]\r\nNAMESPACE=http://tribunal.example\r\n";
    return saida.string() + "/";
}

// What a run left: how it ended, its file, its log and the messages shown.
struct RodadaCC {
    FimMensal fim = FimMensal::Recusada;
    std::string arquivo;               // the month's file (it may not exist)
    std::vector<std::string> achados;  // the findings, without those of the kinds not generated
    std::vector<std::string> naoGerados;
    std::vector<LinhaLog> linhas;
    std::vector<ui::Message> mensagens;

    bool Escrito() const { return std::filesystem::exists(arquivo); }
    int Imagem(const std::string& secao) const {
        for (const LinhaLog& l : linhas)
            if (l.descricao == secao) return l.imagem;
        return -1;
    }
    bool Secao(const std::string& secao) const { return Imagem(secao) != -1; }
    // Whether the findings hold these lines one after the other.
    bool Bloco(const std::vector<std::string>& b) const {
        return std::search(achados.begin(), achados.end(), b.begin(), b.end()) != achados.end();
    }
    // How many message boxes showed this text.
    int Caixas(const std::string& texto) const {
        return static_cast<int>(std::count_if(mensagens.begin(), mensagens.end(),
                                              [&](const ui::Message& m) { return m.text == texto; }));
    }
    // The records of one element of the file.
    std::vector<std::string> De(const std::string& elemento) const {
        std::vector<std::string> r;
        for (const std::string& s : Registros(arquivo))
            if (s.rfind(elemento + " ", 0) == 0) r.push_back(s);
        return r;
    }
};

// The month (pacote 0 isolated, 1 joint) of the entity (1 unless told). aoProcessar runs whenever the run
// lets the window's messages run; respostas answer its questions in order.
inline RodadaCC RODA_CONTAS_CORRENTES(const fixtures::Installation& inst, const std::string& saida, int mes,
                                      int pacote = 0, std::function<void(LogGravado&)> aoProcessar = {},
                                      std::vector<ui::Button> respostas = {},
                                      const std::string& empresa = "1") {
    ui::ScriptedUi tela;
    tela.answers = std::move(respostas);
    TDM dm(inst.ExeFolder(), tela);
    dm.CNPJ_CLIENTE = kCnpj;
    LogGravado log(dm);
    log.AoProcessar = std::move(aoProcessar);
    Mensais m(dm, log, GERADORES_MENSAIS());
    RodadaCC r;
    r.fim = m.btngerarClick({empresa, mes, pacote, {false, false, true}}).fim;
    r.arquivo = saida + m.TextoPacote() + "_2011_" + m.MM() + "_" + m.TextoMes() + "_CONTAS-CORRENTES_A.XML";
    for (const std::string& l : log.Erros())
        (l.rfind("A conta corrente (", 0) == 0 ? r.naoGerados : r.achados).push_back(l);
    r.linhas = log.Linhas();
    r.mensagens = tela.shown;
    return r;
}

// A cancel pressed once by the user (pedido tells whether it was): as the section's row comes into the log
// (met in the kind's rows), or, with feita, once the section's row is done (met by the question of the kind
// after it).
inline std::function<void(LogGravado&)> CANCELA(const std::string& secao, bool& pedido, bool feita = false) {
    return [&pedido, secao, feita](LogGravado& log) {
        if (!pedido && !log.Linhas().empty() && log.Linhas().back().descricao == secao &&
            (!feita || log.Linhas().back().imagem != IMAGEM_PREENCHENDO)) {
            pedido = true;
            log.PedeCancelamento();
        }
    };
}

// Journal entries of a test (or any script on the journal): the lock a clean run advanced is lifted first.
inline void DIARIO(fb::Attachment& att, const std::string& sql) {
    fixtures::RunScript(att, "UPDATE CADCLI SET TRAVADIARIO = NULL; " + sql);
}

// A kind whose store the database refuses (RECUSA_GRAVACAO lists its table): its log section, its table, its
// record element and the line of the failed store.
struct GravacaoRecusada {
    const char* secao;
    const char* tabela;
    const char* elemento;
    const char* linha;
};

// March run clean, then again with the kind's store refused: the failed store's line once, the section
// marked, the box naming the refusal, the month's stored rows of the kind (these columns) as they were, and
// the file with every other record and none of the kind's.
inline void CONFERE_GRAVACAO_RECUSADA(fb::Attachment& att, const GravacaoRecusada& c,
                                      const std::string& colunas, const std::function<RodadaCC()>& marco) {
    SCOPED_TRACE(c.secao);
    RodadaCC limpa = marco();
    ASSERT_TRUE(limpa.Escrito());
    ASSERT_FALSE(limpa.De(c.elemento).empty());
    std::vector<std::string> outros;
    for (const std::string& r : Registros(limpa.arquivo))
        if (r.rfind(std::string(c.elemento) + " ", 0) != 0) outros.push_back(r);
    const std::string guardadas =
        "SELECT " + colunas + " FROM " + c.tabela + " WHERE MES = '03' ORDER BY CODIGO";
    const std::vector<std::string> antes = Linhas(att, guardadas);
    ASSERT_FALSE(antes.empty());

    fixtures::RunScript(att, std::string("INSERT INTO RECUSA_GRAVACAO VALUES ('") + c.tabela + "');");
    RodadaCC r = marco();
    fixtures::RunScript(att, "DELETE FROM RECUSA_GRAVACAO;");

    EXPECT_EQ(std::count(r.achados.begin(), r.achados.end(), c.linha), 1)
        << ::testing::PrintToString(r.achados);
    EXPECT_EQ(r.Imagem(c.secao), IMAGEM_ERRO);
    EXPECT_TRUE(std::any_of(r.mensagens.begin(), r.mensagens.end(), [](const ui::Message& m) {
        return m.text.find("E_GRAVACAO_RECUSADA") != std::string::npos;
    }));
    EXPECT_EQ(Linhas(att, guardadas), antes);
    ASSERT_TRUE(r.Escrito());
    EXPECT_EQ(Registros(r.arquivo), outros);
}

}  // namespace contas_correntes_teste
