// The Cadastros Contábeis file on a fixture municipality: the records of each section against the register
// rows put in, for the month's file, the resend file and the joint package; findings; the nameless-supplier
// clean-up; a cancel or a failure leaving the earlier file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/SalvaXml.h"
#include "fixtures/Esquema.h"
#include "monthly/GeraCadastros.h"
#include "monthly/cenario/CenarioMensal.h"
#include "platform/ini/CodePage.h"

namespace fs = std::filesystem;

namespace {

// The registers of March 2011 of the city hall (entity 1), with rows that must stay out of the month's file:
// used before March, of another entity, of another kind.
const char* kRegistros = R"(
UPDATE CADCLI SET TRAVADIARIO = NULL;
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '001', 'SAÚDE - ATENÇÃO BÁSICA');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('100', '005', 'EDUC');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('999', '001', 'GRUPO INVALIDO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '002', 'SAUDE BUCAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '003', 'SAUDE MENTAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '000', 'SAUDE GERAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'GERAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('264', '000', 'FUNDEB 60 POR CENTO');

INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA) VALUES ('1234-5', 'AGÊNCIA CENTRO');
INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL');
INSERT INTO DESCON (EMPRESA, CONTA, AGENCIA, BANCO, RECUR, BALCO, VINGRUPO, VINCODIGO, FONGRUPO)
  VALUES (1, '1234-5', '1234-5', '001', 'BB MOVTO', '312110100', '220', '001', '1');
INSERT INTO DESCON (EMPRESA, CONTA, AGENCIA, BANCO, RECUR, BALCO, VINGRUPO, VINCODIGO, FONGRUPO)
  VALUES (1, '12345', '0432', '104', 'CEF APLIC', '311410100', '110', '000', '2');
INSERT INTO DESCON (EMPRESA, CONTA, AGENCIA, BANCO, RECUR, BALCO, VINGRUPO, VINCODIGO, FONGRUPO)
  VALUES (1, '5', NULL, '002', 'CONTA X', '311510100', '100', '000', NULL);
INSERT INTO DESCON (EMPRESA, CONTA, AGENCIA, BANCO, RECUR, BALCO) VALUES (1, '777-1', '1', '001', 'CAIXA', '311110100');
INSERT INTO DESCON (EMPRESA, CONTA, AGENCIA, BANCO, RECUR, BALCO) VALUES (2, '888-8', '1', '001', 'CAMARA', '311210100');
INSERT INTO DESCON (EMPRESA, CONTA, AGENCIA, BANCO, RECUR, BALCO, VINGRUPO, VINCODIGO)
  VALUES (1, '999-9', '1', '001', 'ANTIGA', '311210100', '220', '001');

INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, ENDER, NUMERO, COMPL, CEPCI, UF, CEP)
  VALUES (10, 'José da Silva', '02', '123.456.789-01', 'RUA DAS FLORES', '10', 'CENTRO', 'VAROZA', 'sp', '12345-678');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (11, 'EMPRESA ALFA LTDA', '01', '12.345.678/0001-90');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, ENDER, UF) VALUES (12, 'ANA', '02', '1234567890', 'R A', 'X');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (13, 'BETA SERVICOS', '01', '123456789012345');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (14, 'GAMA COMERCIO', '05', '123');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (15, 'DELTA ANTIGA', '01', '11.111.111/0001-11');

INSERT INTO DESDIS (EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FICHA, CODLO) VALUES (1, 'N', '02', '01', '01', 1, '020101');
INSERT INTO DESDIS (EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FICHA, CODLO) VALUES (2, 'N', '02', '01', '01', 2, '020101');
INSERT INTO DESDIS (EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FICHA, CODLO) VALUES (1, 'S', '02', '01', '01', 3, '020101');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU, CONTRATO)
  VALUES (1, '15', 'OR', 1, '2011-03-10', 100, 'AQUISIÇÃO DE MATERIAL DE ESCRITÓRIO', '0012/11');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU) VALUES (2, '16', 'DA', 1, '2011-03-12', 50, 'DEVOLUCAO DE ADIANTAMENTO');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU, CONTRATO) VALUES (3, '17', 'OR', 1, '2011-03-15', 10, 'CURTO', '0099/11');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU) VALUES (4, '19', 'RD', 1, '2011-03-01', 10, 'RESTOS A PAGAR DIVERSOS');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU, PKEMPA) VALUES (5, '20', 'OR', 1, '2011-03-02', 10, 'FILHO DE RESTOS A PAGAR', 4);
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU) VALUES (6, '21', 'OR', 3, '2011-03-03', 10, 'EXTRAORCAMENTARIO');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU) VALUES (7, '22', 'OR', 1, '2011-03-04', 0, 'EMPENHO SEM VALOR');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU) VALUES (8, '23', 'OR', 2, '2011-03-05', 10, 'EMPENHO DA CAMARA');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU, CONVENIO) VALUES (9, '14', 'OR', 1, '2011-02-05', 10, 'EMPENHO DE FEVEREIRO', 3);
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU, CONTRATO) VALUES (10, '24', 'OR', 1, '2011-03-20', 10, 'SERVICOS DE LIMPEZA', '0013/11');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU, CONVENIO) VALUES (11, '18', 'OR', 1, '2011-03-21', 10, 'REPASSE DO CONVENIO DE SAUDE', 1);

INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, VINGRUPO, VINCODIGO, FONGRUPO, CODIF, CODIF_CONC,
  LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, ESPECIF)
  VALUES (1, 1, '05/2011', '2011', 3, '2011-03-01', '2011-12-31', '220', '001', '5', 10, 11, 3, '123/2010', '45/98', 'CONVÊNIO DE SAÚDE');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DTVENC, VINGRUPO, VINCODIGO, CODIF, ESPECIF)
  VALUES (2, 1, '7', '2011', 7, '2011-06-30', '001', '001', 14, 'ABC');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, VINGRUPO, VINCODIGO, FONGRUPO, CODIF, CODIF_CONC,
  LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, ESPECIF)
  VALUES (3, 1, '8', '2011', 1, '2011-02-01', '2011-12-31', '220', '001', '1', 13, 11, 1, '10/2011', '3/2011', 'CONVENIO DE FEVEREIRO');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO) VALUES (4, 2, '9', '2011', 1);
INSERT INTO RECEIT (CONVENIO, DTLAN) VALUES (2, '2011-03-20');
INSERT INTO RECEIT (CONVENIO, DTLAN) VALUES (3, '2011-03-05');
INSERT INTO RECEIT (CONVENIO, DTLAN) VALUES (4, '2011-03-05');

INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTASSI, VIGENF, OBJETO, ANO, TIPOCO, CODIF)
  VALUES ('0012/11', 1, '2011-01-10', '2011-12-31', 'FORNECIMENTO DE MATERIAL', '2011', '1', 11);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTASSI, VIGENF, OBJETO, TIPOCO, CODIF)
  VALUES ('0013/11', 1, '2011-02-01', '2011-08-01', 'LIMPEZA', '2', 99);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTASSI, VIGENF, OBJETO, ANO, TIPOCO, CODIF)
  VALUES ('0020/10', 1, '2010-05-01', '2011-05-01', 'OBRAS', '2010', '3', 10);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTASSI, OBJETO, ANO, TIPOCO) VALUES ('0030/11', 2, '2011-03-01', 'DA CAMARA', '2011', '1');
INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTASSI, VIGENF, OBJETO, ANO, TIPOCO, CODIF)
  VALUES ('0040/11', 1, '2011-01-05', '2011-12-31', 'CONSULTORIA', '2011', '4', 13);

INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, TERMO, DESCRICAO) VALUES (1, '2011-03-25', '01', 'PRORROGAÇÃO DE PRAZO');
INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, TERMO, DESCRICAO) VALUES (1, '2011-03-28', NULL, NULL);
INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, TERMO, DESCRICAO) VALUES (1, '2011-04-02', '02', 'ABRIL');
INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, TERMO, DESCRICAO) VALUES (4, '2011-03-10', '01', 'DA CAMARA');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, TERMO, DESCRICAO) VALUES ('0012/11', '2011-03-30', '001', 'ACRÉSCIMO DE 25%');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, TERMO, DESCRICAO) VALUES ('0012/11', '2010-03-30', '002', 'DE 2010');

INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (101, 1, '111110100', '2011-03-02', 1, 0, 4, '220', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (102, 1, '111110100', '2011-03-31', 1, 0, 4, '100', '005');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (103, 1, '111110100', '2011-03-05', 1, 0, 4, '999', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (104, 1, '111110100', '2011-02-27', 1, 0, 4, '220', '002');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (105, 1, '111110100', '2011-03-05', 1, 0, 4, '220', '002');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (106, 2, '111110100', '2011-03-05', 1, 0, 4, '220', '003');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (107, 1, '111110100', '2011-03-05', 1, 0, 4, '220', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (108, 1, '111110100', '2011-03-05', 1, 0, 4, '001', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (109, 1, '111110100', '2011-04-05', 1, 0, 4, '264', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (111, 1, '111110100', '2011-03-03', 1, 0, 4, '1234-5');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (112, 1, '111110100', '2011-03-04', 1, 0, 4, '12345');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (113, 1, '111110100', '2011-03-04', 1, 0, 4, '5');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (114, 1, '111110100', '2011-03-04', 1, 0, 4, '777-1');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (115, 2, '111110100', '2011-03-04', 1, 0, 4, '888-8');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (116, 1, '111110100', '2011-01-04', 1, 0, 4, '999-9');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (117, 1, '111110100', '2011-03-04', 1, 0, 4, '999-9');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODIF) VALUES (121, 1, '111110100', '2011-03-06', 1, 0, 4, 10);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODIF) VALUES (122, 1, '111110100', '2011-03-06', 1, 0, 4, 11);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODIF) VALUES (123, 2, '111110100', '2011-03-06', 1, 0, 4, 12);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODIF) VALUES (124, 1, '111110100', '2011-03-06', 1, 0, 4, 13);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODIF) VALUES (125, 1, '111110100', '2011-03-06', 1, 0, 4, 14);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODIF) VALUES (126, 1, '111110100', '2011-02-06', 1, 0, 4, 15);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODIF) VALUES (127, 1, '111110100', '2011-03-06', 1, 0, 4, 15);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTRATO) VALUES (131, 1, '111110100', '2011-02-07', 1, 0, 4, '0020/10');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTRATO) VALUES (132, 1, '111110100', '2011-03-07', 1, 0, 4, '0020/10');
UPDATE CADCLI SET TRAVADIARIO = '2011-02-28';
)";

// Defaults describe the city hall's own file: entity "1" and package 0, whose file names begin
// with BALANCETE-ISOLADO; package 1 gives BALANCETE-CONJUNTO. Entity "2" is the chamber. The month
// may also be 13, the closing period, which the last test uses.
EscolhasMensais Escolha(int mes, int pacote = 0, const std::string& empresa = "1") {
    EscolhasMensais e;
    e.empresa = empresa;
    e.mes = mes;
    e.pacote = pacote;
    // The first of the three document flags is the registers file; the other two stay off. A run
    // started through btngerarClick therefore has its result and messages decided by this one
    // builder.
    e.documentos = {true, false, false};
    return e;
}

// A municipality with its registers, the run's values of a month set as a builder finds them, and the
// builder.
struct Cadastros {
    // The extra script goes to the municipality first, then the log and the monthly object are
    // built on its open data module. The INI line is written last, after the monthly object
    // exists, so the setting has to be read during the run and not at construction. The file is
    // opened in append mode to keep what the fixture already put there, and the temporary stream
    // closes at the end of the statement, so the bytes are on disk before a test starts.
    explicit Cadastros(const std::string& extra = kRegistros)
        : mun(extra), log(*mun.dm), m(*mun.dm, log, GERADORES_MENSAIS()) {
        // The court's namespaces are a setting of the installation.
        std::ofstream(fs::path(mun.inst.ExeFolder()) / "AUDESP.INI", std::ios::binary | std::ios::app)
            << "[INSTALACAO]\r\nNAMESPACE=http://tribunal.example\r\n";
    }
    // Declaration order matters here: members are constructed from top to bottom, and both log and
    // m receive a reference to the data module that mun owns. Moving mun below them would hand
    // them a reference taken from an object not yet built, and destruction in reverse order keeps
    // the module alive until they are gone.
    cenario::Municipio mun;
    LogGravado log;
    Mensais m;
    GeraCadastros gerador;

    // Runs the checks and then the builder directly, without btngerarClick, so the resend question
    // is not part of it and the caller picks the kind of file with reenvio. The result is the
    // builder's own: true when the file was written, even if findings were logged, and false on a
    // confirmed cancel, a failure or a refused replacement.
    bool Gera(const EscolhasMensais& e, bool reenvio = false) {
        ResultadoMensal r = m.PREPARA(e);
        // A non-fatal expectation: when the checks do not end clean the test is marked as failed
        // but the builder still runs, so a later mismatch in the same test may just be a
        // consequence of this one.
        EXPECT_EQ(r.fim, FimMensal::Limpa) << "checks before the run";
        return gerador.cadastros(m, reenvio);
    }
    // The name and folder come from the values the last preparation left in m, so this is
    // meaningful only after PREPARA, Gera or btngerarClick. After a run of April it gives April's
    // path; a test that still needs March's has to keep the string from before.
    std::string Arquivo(bool reenvio = false) const {
        return m.DIRETORIO_XML + GeraCadastros::NOME_ARQUIVO(m, reenvio);
    }
};

// Binary mode keeps the CRLF line ends and every byte as written, which the byte-for-byte
// comparisons and the check of the XML declaration depend on. A file that cannot be opened gives
// an empty string instead of an error, so callers that need the file assert the run's result or
// the file's existence first.
std::string LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The records of a written file, one line each: the record's name, then every value below it as its path
// (attributes after "@"), in the order of the file: "DomicilioBancario | CodigoBanco=001 | ...".
std::vector<std::string> Registros(const std::string& caminho) {
    // The written file is in a single-byte code page while the expected strings in this source are
    // UTF-8, so the whole text is converted before it is split into lines.
    std::istringstream linhas(codepage::Cp1252ToUtf8(LeArquivo(caminho)));
    // caminhoAtual is the stack of elements still open. Position 0 is the record itself, and an
    // empty stack means the next element starts a new record.
    std::vector<std::string> registros, caminhoAtual;
    std::string linha;
    // Turned on by the opening tag of the list. Until then lines are skipped, so the descriptor at
    // the head of the file does not show up as a record.
    bool dentro = false;
    // Appends one value to the last record, so a record must already have been started. The path
    // begins at index 1 because the record's name already opens the line: with
    // CredorFornecedorDevedor and Endereco open, the name gen:UF and the text SP, it adds " |
    // Endereco/gen:UF=SP".
    auto valor = [&](const std::string& nome, const std::string& texto) {
        std::string c;
        for (size_t i = 1; i < caminhoAtual.size(); ++i) c += caminhoAtual[i] + "/";
        registros.back() += " | " + c + nome + "=" + texto;
    };
    // An element's name and its attributes ("Tipo" values only, the one attribute records carry).
    auto abre = [&](std::string tag) {
        // The tag arrives without its angle brackets. Its name ends at the first space; without a
        // space there is no attribute, and npos makes substr take the whole text.
        size_t espaco = tag.find(' ');
        std::string nome = tag.substr(0, espaco);
        if (espaco != std::string::npos) {
            // For gen:CPF Tipo="02" the space is at 7, the equals sign at 12 and the quotes at 13
            // and 16. The attribute's name is the 12 - 7 - 1 = 4 characters from 8, Tipo, and its
            // value the 16 - 13 - 1 = 2 characters from 14, which is 02.
            size_t a = tag.find('"', espaco), b = tag.find('"', a + 1);
            // The element is pushed just for this call so that its own name is part of the
            // attribute's path, as in Identificacao/gen:CPF/@Tipo=02. A record's own tag must
            // carry no attribute, because its line in registros is added by the caller after this
            // lambda returns.
            caminhoAtual.push_back(nome);
            valor("@" + tag.substr(espaco + 1, tag.find('=', espaco) - espaco - 1),
                  tag.substr(a + 1, b - a - 1));
            // Taken off again because the caller decides whether the element stays open: one
            // closed on the same line must leave no trace on the stack, and one that stays open is
            // pushed by the main loop.
            caminhoAtual.pop_back();
        }
        return nome;
    };
    while (std::getline(linhas, linha)) {
        // getline cuts at the line feed and leaves the carriage return of the CRLF. If it stayed,
        // the comparisons with the list's tags and with "/>" below would fail on each line.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (linha.find_first_not_of(' ') == std::string::npos) continue;
        std::string t = linha.substr(linha.find_first_not_of(' '));
        // This has to come before the general test for closing tags: at the end of the list the
        // stack is empty, and pop_back on an empty vector is undefined. Whatever follows the list
        // is not read.
        if (t == "</ListaCadastros>") break;
        if (t == "<ListaCadastros>") {
            dentro = true;
            continue;
        }
        if (!dentro) continue;
        if (t.compare(0, 2, "</") == 0) {
            // Reached only for a closing tag alone on its line. An element opened and closed on
            // one line goes through the branches below, which do not push it, so pushes and pops
            // stay in balance.
            caminhoAtual.pop_back();
        } else if (t.size() > 2 && t.compare(t.size() - 2, 2, "/>") == 0) {
            // Drops the leading bracket and the two characters of the self-closing end:
            // <NomeAgencia/> has 14 characters, and the 11 from position 1 are the name.
            std::string nome = abre(t.substr(1, t.size() - 3));
            // With nothing open the empty element is a record without values. Inside a record it
            // is a value with empty text, so it reads the same as an element with an opening and a
            // closing tag and nothing between them; an element left out altogether gives no value,
            // and the expected lists tell the two apart.
            if (caminhoAtual.empty())
                registros.push_back(nome);
            else
                valor(nome, "");
        } else if (size_t fim = t.find("</"); fim != std::string::npos) {
            // An element with its text on a single line. In <gen:UF>SP</gen:UF> the first closing
            // bracket is at 7 and the end tag at 10, so the name is characters 1 to 6 and the text
            // the 10 - 7 - 1 = 2 characters from 8. The parsing relies on the writer putting one
            // element on each line; the text is taken as written, with no entity decoded.
            std::string nome = abre(t.substr(1, t.find('>') - 1));
            valor(nome, t.substr(t.find('>') + 1, fim - t.find('>') - 1));
        } else {
            std::string nome = abre(t.substr(1, t.size() - 2));
            // The stack is looked at before the push in the next line, since afterwards it is not
            // empty and no record would ever start. The push is made for records and for inner
            // groups alike, and each one's closing tag takes it off.
            if (caminhoAtual.empty()) registros.push_back(nome);
            caminhoAtual.push_back(nome);
        }
    }
    return registros;
}

// The file validates against the schema of the registers (the tests' data folder holds it).
void Valida(const std::string& arquivo) {
    // Non-fatal, so the comparisons after it still run. The path given is relative to the schema
    // data of the tests and names the same schema that the written file points to in its own
    // header.
    EXPECT_TRUE(fixtures::ValidoNoEsquema(arquivo, "cadcontabeis/AUDESP_CADASTROSCONTABEIS_2011_A.XSD"));
}

// Joins each section's description and image number into one string, in the order the log received
// the sections. Image 1 marks a section as done; 0 marks one with findings, or one that was
// interrupted.
std::vector<std::string> Secoes(const LogGeracao& log) {
    std::vector<std::string> r;
    for (const LinhaLog& l : log.Linhas()) r.push_back(l.descricao + " " + std::to_string(l.imagem));
    return r;
}

// Registers marked for resending in March (and one in April), as the resend marking window leaves them.
const char* kMarcas = R"(
UPDATE VINCODIGO SET REENVIO = '3', TIPOREENVIO = 'ALTERACAO' WHERE VINGRUPO = '001' AND VINCODIGO = '001';
UPDATE VINCODIGO SET REENVIO = '3', TIPOREENVIO = 'INCLUSAO' WHERE VINGRUPO = '264';
UPDATE VINCODIGO SET REENVIO = '4', TIPOREENVIO = 'INCLUSAO' WHERE VINGRUPO = '220' AND VINCODIGO = '002';
UPDATE DESCON SET REENVIO = '3', TIPOREENVIO = 'ALTERACAO' WHERE CONTA = '999-9';
UPDATE DESFOR SET REENVIO = '3', TIPOREENVIO = 'ALTERACAO' WHERE CODIF = 15;
UPDATE DESPES SET REENVIO = '3', TIPOREENVIO = 'ALTERACAO' WHERE PKEMP = 9;
UPDATE CADCONV SET REENVIO = '3', TIPOREENVIO = 'INCLUSAO' WHERE CONVENIO = 3;
UPDATE CONTRATOS SET REENVIO = '3', TIPOREENVIO = 'ALTERACAO' WHERE CODIGO = '0040/11';
UPDATE CADCONVADITAMENTO SET REENVIO = '3', TIPOREENVIO = 'ALTERACAO' WHERE DTLAN = '2011-04-02';
UPDATE CONTRATOSADITAMENTO SET REENVIO = '3', TIPOREENVIO = 'ALTERACAO' WHERE DTLAN = '2010-03-30';
)";

// A joint package: a few registers of the city hall in March, with the files of March and April that the
// foundation (entity 3) delivered, as the entity-file loader stores them. The CADCLI option CARREGA_XML is
// on.
const char* kConjunto = R"(
UPDATE CADCLI SET TRAVADIARIO = NULL, CARREGA_XML = 'S';
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '001', 'SAUDE BASICA');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (30, 'FORNECEDOR GENERICO', '05', '123');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (31, 'PESSOA COM DOC', '06', '123.456.789-01');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, DOC_XML) VALUES (32, 'ORGAO ESPECIAL', '03', 'ESP-77');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, VINGRUPO, VINCODIGO, FONGRUPO, CODIF, CODIF_CONC,
  LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, ESPECIF)
  VALUES (5, 1, '05/2011', '2011', 2, '2011-03-01', '2011-12-31', '220', '001', '1', 30, 31, 1, '1/2011', '2/2011', 'CONVENIO CULTURAL');
INSERT INTO RECEIT (CONVENIO, DTLAN) VALUES (5, '2011-03-10');
INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTASSI, VIGENF, OBJETO, CONTRATO_XML, ANO, TIPOCO, CODIF)
  VALUES ('0007/11', 1, '2011-03-01', '2011-12-31', 'MANUTENCAO', '7/2011', '2011', '1', 32);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO, CODIF, CONTRATO)
  VALUES (201, 1, '111110100', '2011-03-02', 1, 0, 4, '220', '001', 30, '0007/11');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODIF) VALUES (202, 1, '111110100', '2011-03-02', 1, 0, 4, 31);
UPDATE CADCLI SET TRAVADIARIO = '2011-02-28';

INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (7, 3, 300, '03', '2011', 230, 0, 'N', 'ASSIST SOCIAL', 'INCLUSAO');
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (3, 3, 300, '03', '2011', 220, 1, 'N', 'SAUDE BASICA', 'INCLUSAO');
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (5, 3, 300, '03', '2011', 264, 0, 'S', 'FUNDEB', 'ALTERACAO');
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (9, 3, 300, '04', '2011', 300, 0, 'N', 'DE ABRIL', 'INCLUSAO');
INSERT INTO ADP_CAD_BANCARIO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, CODIGOBANCO, CODIGOAGENCIA, DVCODIGOAGENCIA,
  NOMEAGENCIA, CONTACORRENTE, DVCONTACORRENTE, TIPOCONTACORRENTE, NOMECONTACORRENTE, CODFONTEREC, CODIGOAPLICACAO, OPERACAO)
  VALUES (1, 3, 300, '03', '2011', '001', '01234', ' ', 'AG CENTRO', '5678', 'X', 2, 'CONTA MOVTO', '01', '110000', 'INCLUSAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, OPERACAO)
  VALUES (1, 3, 300, '03', '2011', '09', '555', 'GENERICO CARREGADO', 'INCLUSAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, LOGRADOURO, BAIRRO,
  CIDADE, UF, CEP, FORNECIMENTO, OPERACAO)
  VALUES (2, 3, 300, '03', '2011', '01', '22333444000155', 'EMPRESA CARREGADA', 'RUA B 5', 'CENTRO', 'OUTRA', 'SP',
  '12345-678', 'MATERIAL DE CONSTRUCAO', 'INCLUSAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, LOGRADOURO, BAIRRO,
  CIDADE, UF, CEP, FORNECIMENTO, OPERACAO)
  VALUES (3, 3, 300, '03', '2011', '07', '99', 'ESPECIAL CARREGADO', 'RUA C 7', 'NORTE', 'OUTRA', ' ', '12345-000', 'SERVICOS',
  'INCLUSAO');
INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, OPERACAO)
  VALUES (1, 3, 300, '03', '2011', '05', '777', 'INSCRICAO GENERICA', 'INCLUSAO');
INSERT INTO ADP_CAD_HISTORICO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, NUMERO, ANO, NUMEROCONTRATO, ANOCONTRATO, UO,
  UE, HISTORICO, OPERACAO)
  VALUES (1, 3, 300, '03', '2011', '12', '2011', '', '', 30, 31, 'HISTORICO CARREGADO', 'INCLUSAO');
INSERT INTO ADP_CAD_HISTORICO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, NUMERO, ANO, NUMEROCONTRATO, ANOCONTRATO, UO,
  UE, HISTORICO, OPERACAO)
  VALUES (2, 3, 300, '03', '2011', '13', '2011', '0003', '2011', 30, 31, 'COM CONTRATO', 'INCLUSAO');
INSERT INTO ADP_CAD_CONVENIOINICIAL (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, TIPODOCUMENTO, NUMERODOCUMENTO,
  NUMEROCONVENIO, ANOCONVENIO, TIPOLEGISLACAO, NUMEROLEGISLACAO, TIPOCONVENIO, ORGAOCONCEDENTE, FONTERECURSO, CODIGOAPLICACAO,
  NUMEROPROCESSOORGAO, OBJETO, DATAASSINATURA, DATATERMINO, OPERACAO)
  VALUES (1, 3, 300, '03', '2011', '02', '12345678901', '3', '2011', 2, '5/2011', '1', 'ESTADO', '02', '220001', '9/2011',
  'OBJETO CARREGADO', '2011-03-02', '2012-03-02', 'INCLUSAO');
INSERT INTO ADP_CAD_CONTRATOINICIAL (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, TIPODOCUMENTO, NUMERODOCUMENTO,
  NUMEROCONTRATO, ANOCONTRATO, NUMEROPROCESSOORGAO, TIPOCONTRATACAO, OBJETO, DATAASSINATURA, DATATERMINO, OPERACAO)
  VALUES (1, 3, 300, '03', '2011', '09', 'ABC1', '15', '2011', '15/2011', 2, 'CONTRATO CARREGADO', '2011-03-03', '2011-09-03',
  'INCLUSAO');
INSERT INTO ADP_CAD_ADCONVENIO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, NUMEROTERMO, ANOEMISSAO, NUMEROCONVENIO,
  ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, OPERACAO)
  VALUES (1, 3, 300, '03', '2011', '1', '2011', '03/2011', '2011', 'ADITIVO CARREGADO', '2011-03-04', 'INCLUSAO');
INSERT INTO ADP_CAD_ADCONTRATO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, NUMEROTERMO, ANOEMISSAO, NUMEROCONVENIO,
  ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, OPERACAO)
  VALUES (1, 3, 300, '03', '2011', '2', '2011', '0015', '2011', 'ADITIVO DE CONTRATO', '2011-03-05', 'INCLUSAO');
)";

}  // namespace

// The broadest case: the default registers hold rows that belong in March's file next to rows that
// must stay out, and the complete list of records is compared in order. A stray row, a missing one
// and a changed order all fail. The findings and the section images are checked on the same run,
// because many of the fixture's rows are faulty on purpose.
TEST(CadastrosContabeis, MonthFileCarriesTheRegistersFirstUsedInTheMonth) {
    Cadastros c;
    // The builder returns true although this run logs dozens of findings: a finding is reported to
    // the user but does not stop the file from being written. The assertion is fatal because there
    // is nothing to parse without a file.
    ASSERT_TRUE(c.Gera(Escolha(3)));
    const std::string arquivo = c.Arquivo();
    // The name carries the package, the year, the month as two digits and the month's name with
    // its accent. It holds no entity, which is what the replacement question in a later test is
    // about.
    EXPECT_EQ(fs::path(arquivo).filename().string(),
              "BALANCETE-ISOLADO_2011_03_Março_Cadastros-Contabeis_A.XML");

    // Left out: codes, accounts, suppliers and agreements used before March, rows of the chamber (entity 2),
    // the codes 000 and 001/001, ledger accounts 3111, commitments of kind RD or below one, extra-budgetary,
    // without amount, amendments of April or of 2010. The codes failing the court's checks have no record.
    const std::vector<std::string> esperados = {
        "CodigoAplicacao | CodigoAplicacaoFixo=100 | CodigoAplicacaoVariavel=5 | NomeCodigoAplicacao=EDUC | "
        "OperacaoCadastro=INCLUSAO",
        "CodigoAplicacao | CodigoAplicacaoFixo=220 | CodigoAplicacaoVariavel=1 | NomeCodigoAplicacao=SAUDE - "
        "ATENCAO BASICA | OperacaoCadastro=INCLUSAO",
        // Agency 1234-5: code 01234 and check digit 5, the digit after the four of the code.
        "DomicilioBancario | CodigoBanco=001 | CodigoAgencia=01234 | DVCodigoAgencia=5 | NomeAgencia=AGENCIA "
        "CENTRO | ContaCorrente=1234 | DVContaCorrente=5 | TipoContaCorrente=2 | NomeContaCorrente=BB MOVTO "
        "| "
        "CodigoFonteRecursos=01 | CodigoAplicacao=220001 | OperacaoCadastro=INCLUSAO",
        "DomicilioBancario | CodigoBanco=104 | CodigoAgencia=00432 | DVCodigoAgencia=0 | NomeAgencia= | "
        "ContaCorrente=1234 | DVContaCorrente=5 | TipoContaCorrente=3 | NomeContaCorrente=CEF APLIC | "
        "CodigoFonteRecursos=02 | CodigoAplicacao=110000 | OperacaoCadastro=INCLUSAO",
        // Bank 002 is not the court's: no bank code.
        "DomicilioBancario | CodigoAgencia=00000 | DVCodigoAgencia=0 | NomeAgencia= | ContaCorrente= | "
        "DVContaCorrente=5 | TipoContaCorrente=1 | NomeContaCorrente=CONTA X | CodigoFonteRecursos=01 | "
        "CodigoAplicacao=100000 | OperacaoCadastro=INCLUSAO",
        "CredorFornecedorDevedor | Identificacao/gen:CPF/@Tipo=02 | "
        "Identificacao/gen:CPF/gen:Numero=12345678901 | "
        "Nome=JOSE DA SILVA | Endereco/gen:Logradouro=RUA DAS FLORES 10 | Endereco/gen:Bairro=CENTRO | "
        "Endereco/gen:Cidade=VAROZA | Endereco/gen:UF=SP | Endereco/gen:CEP=12.345-678 | Fornecimento=Jose "
        "da "
        "Silva | OperacaoCadastro=INCLUSAO",
        "CredorFornecedorDevedor | Identificacao/gen:CNPJ/@Tipo=01 | "
        "Identificacao/gen:CNPJ/gen:Numero=12345678000190 | Nome=EMPRESA ALFA LTDA | "
        "Endereco/gen:Logradouro=Nao "
        "definido | Endereco/gen:Bairro=Nao definido | Endereco/gen:Cidade=Nao definido | Endereco/gen:UF=SP "
        "| "
        "Endereco/gen:CEP=00000-000 | Fornecimento=EMPRESA ALFA LTDA | OperacaoCadastro=INCLUSAO",
        // The supplier register is shared: the chamber's supplier goes too. Ten digits: a CPF with a zero in
        // front; an invalid state: no UF.
        "CredorFornecedorDevedor | Identificacao/gen:CPF/@Tipo=02 | "
        "Identificacao/gen:CPF/gen:Numero=01234567890 | "
        "Nome=ANA | Endereco/gen:Logradouro=R A  | Endereco/gen:Bairro=Nao definido | "
        "Endereco/gen:Cidade=Nao "
        "definido | Endereco/gen:CEP=00000-000 | Fornecimento=ANA | OperacaoCadastro=INCLUSAO",
        "CredorFornecedorDevedor | Identificacao/gen:CNPJ/@Tipo=01 | "
        "Identificacao/gen:CNPJ/gen:Numero=123456789012345 | Nome=BETA SERVICOS | "
        "Endereco/gen:Logradouro=Nao "
        "definido | Endereco/gen:Bairro=Nao definido | Endereco/gen:Cidade=Nao definido | Endereco/gen:UF=SP "
        "| "
        "Endereco/gen:CEP=00000-000 | Fornecimento=BETA SERVICOS | OperacaoCadastro=INCLUSAO",
        "CredorFornecedorDevedor | Identificacao/gen:IdentificacaoEspecial/@Tipo=03 | "
        "Identificacao/gen:IdentificacaoEspecial/gen:Numero=14 | Nome=GAMA COMERCIO | "
        "Endereco/gen:Logradouro=Nao "
        "definido | Endereco/gen:Bairro=Nao definido | Endereco/gen:Cidade=Nao definido | Endereco/gen:UF=SP "
        "| "
        "Endereco/gen:CEP=00000-000 | Fornecimento=GAMA COMERCIO | OperacaoCadastro=INCLUSAO",
        "HistoricoEmpenho | NumeroEmpenho/gen:Numero=15 | NumeroEmpenho/gen:Ano=2011 | "
        "UnidadeOrcamentaria=10 | "
        "UnidadeExecutora=11 | NumeroContrato/gen:Numero=0012 | NumeroContrato/gen:Ano=2011 | "
        "Historico=AQUISICAO DE MATERIAL DE ESCRITORIO | OperacaoCadastro=INCLUSAO",
        "HistoricoEmpenho | NumeroEmpenho/gen:Numero=16DV1 | NumeroEmpenho/gen:Ano=2011 | "
        "UnidadeOrcamentaria=10 | "
        "UnidadeExecutora=11 | Historico=DEVOLUCAO DE ADIANTAMENTO | OperacaoCadastro=INCLUSAO",
        "HistoricoEmpenho | NumeroEmpenho/gen:Numero=17 | NumeroEmpenho/gen:Ano=2011 | "
        "UnidadeOrcamentaria=10 | "
        "UnidadeExecutora=11 | NumeroContrato/gen:Numero=0099 | NumeroContrato/gen:Ano= | Historico=CURTO | "
        "OperacaoCadastro=INCLUSAO",
        "HistoricoEmpenho | NumeroEmpenho/gen:Numero=24 | NumeroEmpenho/gen:Ano=2011 | "
        "UnidadeOrcamentaria=10 | "
        "UnidadeExecutora=11 | NumeroContrato/gen:Numero=0013 | NumeroContrato/gen:Ano= | Historico=SERVICOS "
        "DE "
        "LIMPEZA | OperacaoCadastro=INCLUSAO",
        "HistoricoEmpenho | NumeroEmpenho/gen:Numero=18 | NumeroEmpenho/gen:Ano=2011 | "
        "UnidadeOrcamentaria=10 | "
        "UnidadeExecutora=11 | Historico=REPASSE DO CONVENIO DE SAUDE | OperacaoCadastro=INCLUSAO",
        // Named by a commitment of March; and by a revenue entry of March (without its date: the zero date).
        "ConvenioInicial | Numero/gen:Numero=052011 | Numero/gen:Ano=2011 | TipoConvenio=3 | "
        "OrgaoConcedente=EMPRESA ALFA LTDA | FonteRecursos=05 | CodigoAplicacao=220001 | "
        "IdentificacaoFavorecido/gen:CPF/@Tipo=02 | IdentificacaoFavorecido/gen:CPF/gen:Numero=12345678901 | "
        "Legislacao/@Tipo=3 | Legislacao/aux:Numero=123/2010 | NumeroProcessoNoOrgao=45/1998 | "
        "DataAssinatura=2011-03-01 | DataTermino=2011-12-31 | Objeto=CONVENIO DE SAUDE | "
        "OperacaoCadastro=INCLUSAO",
        "ConvenioInicial | Numero/gen:Numero=7 | Numero/gen:Ano=2011 | TipoConvenio=9 | OrgaoConcedente= | "
        "FonteRecursos=01 | CodigoAplicacao=11000 | "
        "IdentificacaoFavorecido/gen:IdentificacaoEspecial/@Tipo=03 | "
        "IdentificacaoFavorecido/gen:IdentificacaoEspecial/gen:Numero=14 | Legislacao/@Tipo=0 | "
        "Legislacao/aux:Numero=0/0000 | NumeroProcessoNoOrgao=0/0000 | DataAssinatura=1899-12-30 | "
        "DataTermino=2011-06-30 | Objeto=ABC | OperacaoCadastro=INCLUSAO",
        // Contracts named in the month, whether or not used before (0020/10 also in February).
        "ContratoInicial | Numero/gen:Numero=0012 | Numero/gen:Ano=2011 | TipoContratacao=1 | "
        "IdentificacaoContratado/gen:CNPJ/@Tipo=01 | "
        "IdentificacaoContratado/gen:CNPJ/gen:Numero=12345678000190 | "
        "NumeroProcessoNoOrgao=0012/2011 | Objeto=FORNECIMENTO DE MATERIAL | DataAssinatura=2011-01-10 | "
        "DataTermino=2011-12-31 | OperacaoCadastro=INCLUSAO",
        "ContratoInicial | Numero/gen:Numero=0013 | Numero/gen:Ano= | TipoContratacao=2 | "
        "IdentificacaoContratado/gen:IdentificacaoEspecial/@Tipo=03 | "
        "IdentificacaoContratado/gen:IdentificacaoEspecial/gen:Numero=99 | NumeroProcessoNoOrgao=0013/2011 | "
        "Objeto=LIMPEZA | DataAssinatura=2011-02-01 | DataTermino=2011-08-01 | OperacaoCadastro=INCLUSAO",
        "ContratoInicial | Numero/gen:Numero=0020 | Numero/gen:Ano=2010 | TipoContratacao=3 | "
        "IdentificacaoContratado/gen:CPF/@Tipo=02 | IdentificacaoContratado/gen:CPF/gen:Numero=12345678901 | "
        "NumeroProcessoNoOrgao=0020/2010 | Objeto=OBRAS | DataAssinatura=2010-05-01 | DataTermino=2011-05-01 "
        "| "
        "OperacaoCadastro=INCLUSAO",
        "TermosAditivosConvenio | NumeroTermo=01 | AnoEmissao=2011 | NumeroConvenio/gen:Numero=052011 | "
        "NumeroConvenio/gen:Ano=2011 | DescricaoAlteracao=PRORROGACAO DE PRAZO | DataAssinatura=2011-03-25 | "
        "OperacaoCadastro=INCLUSAO",
        "TermosAditivosConvenio | NumeroTermo= | AnoEmissao=2011 | NumeroConvenio/gen:Numero=052011 | "
        "NumeroConvenio/gen:Ano=2011 | DescricaoAlteracao= | DataAssinatura=2011-03-28 | "
        "OperacaoCadastro=INCLUSAO",
        "TermosAditivosContrato | NumeroTermo=001 | AnoEmissao=2011 | NumeroContrato/gen:Numero=0012 | "
        "NumeroContrato/gen:Ano=2011 | DescricaoAlteracao=ACRESCIMO DE 25% | DataAssinatura=2011-03-30 | "
        "OperacaoCadastro=INCLUSAO",
    };
    // Some values to trace when a line differs. Account 12345 has no dash, so its last digit
    // becomes the check digit and it comes out as 1234 and 5, the same as account 1234-5.
    // Commitment 16 is of kind DA and becomes 16DV1. Process 45/98 gets a four-digit year,
    // 45/1998. Agreement 05/2011 is written as 052011. Commitment 18 follows 24 because its key is
    // 11 and the other's is 10: the order is not that of the commitment numbers.
    EXPECT_EQ(Registros(arquivo), esperados);

    // Findings in the order the sections log them, codes first and amendments last. A finding does
    // not by itself remove a record: account 5 is still written, with an empty number, and
    // supplier 13 keeps its 15-digit document, while code 999/001 has findings and no record. The
    // duplicate-account finding comes from 1234-5 and 12345 both splitting into 1234 and 5.
    const std::vector<std::string> achados = {
        "NOME DO VINCULO MUITO PEQUENO TEM QUE TER NO MÍNIMO 5 CARACTERES(100-005:EDUC)",
        " SOLUÇÃO: ENTRE NO \"CADASTROS AUXILIARES\" \"CODIGO DE APLICAÇÃO\" E ALTERE O NOME DO VINCULO "
        "(100-005:EDUC) INFORMANDO UM NOME MAIOR, CONTENDO MAIS DE 5 LETRAS!",
        "ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO UTILIZADO EM UMA DAS OPÇÕES "
        "RECEITA/DESPESA/CONTA "
        "CORRENTEGRUPO DO VINCULO 999INVÁLIDO PARA O AUDESP",
        "ERRO: MÓDULO CONTAS - O CÓDIGO DE APLICAÇÃO 999 NÃO PODE SER DESDOBRADO EM 001 POIS NÃO É PERMITIDO "
        "PELAS "
        "REGRAS AUDESP!VINCULO 999 001 NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro "
        "p/ os "
        "códigos(100,130,131,200,210,220,230,240,260,300,400,500,600).",
        "ERRO: MÓDULO CONTAS - CONTA CORRENTE - 5 CONTA X BANCO INVÁLIDO->002",
        "ERRO:CONTA BANCARIA FICARÁ VAZIA POR TER APENAS UM NÚMERO E NÃO POSSUIR DÍGITO OU POR TER SOMENTE "
        "LETRAS-> CONTA:5",
        "     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA INFORMANDO MAIS DE 1 DIGITO "
        "PARA O "
        "NÚMERO DA CONTA OU NÚMEROS AO INVÉS DE LETRAS!",
        "ERRO:CONTA BANCARIA DUPLICADA - CONTA:1234 DV:5",
        "     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA :1234",
        "ERRO:CADASTRO FORNECEDOR - CPF INVÁLIDO(1234567890) COD:12 NOME:ANA",
        "ERRO:CADASTRO FORNECEDOR - NOME NÃO PODE TER MENOS DE CINCO CARACTERES - COD:12 - NOME:ANA",
        "ERRO:CADASTRO FORNECEDOR - LOGRADOURO NÃO PODE TER MENOS DE CINCO CARACTERES - COD:12 - "
        "LOGRADOURO:R A",
        "ERRO: MÓDULO CONTAS- FORNECEDOR - 12 ANA->ERRO: ESTADO INVÁLIDO->X ",
        "ERRO:CADASTRO FORNECEDOR - CNPJ INVÁLIDO(123456789012345) COD:13 NOME:BETA SERVICOS",
        "ERRO: MÓDULO CONTAS- CONTRATO N.º 0099/11 INFORMADO NO EMPENHO N.º '17/OR' NÃO ENCONTRADO NA TABELA "
        "DE "
        "CADASTRO DE CONTRATOS!!!",
        "ERRO: MÓDULO CONTAS- EMPENHO - 17 OR->ERRO: HISTÓRICO DO EMPENHO DEVE POSSUIR MAIS DE 10 CARACTERES "
        "-> "
        "CURTO",
        "ERRO: MÓDULO CONTAS- ANO DO CONTRATO N.º 0013/11 NÃO PODE SER VAZIO!!!",
        "ERRO:CADASTRO DE CONVÊNIOS - COD:2 SEM DATA DO CONVÊNIO.",
        "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A DATA DO CONVENIO P/ O CONVENIO DE COD:2",
        "ERRO:CADASTRO DE CONVÊNIOS - COD:2 SEM FONTE DE RECURSO.",
        "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A FONTE DE RECURSO P/ O CONVENIO DE COD:2",
        "ERRO:CADASTRO DE CONVÊNIOS - COD:2 SEM INFORMAÇÃO DO ORGÃO CONCESSOR.",
        "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O ORGÃO CONCESSOR P/ O CONVENIO DE COD:2",
        "ERRO:CADASTRO DE CONVÊNIOS - COD:2 SEM INFORMAÇÃO DO TIPO DE LEGISLAÇÃO.",
        "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O TIPO DE LEGISLAÇÃO P/ O CONVENIO DE COD:2",
        "ERRO:CADASTRO DE CONVÊNIOS - COD:2 DESCRIÇÃO DO CONVENIO DEVE POSSUIR MAIS DE 5 CARACTERES.",
        "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E ALTERE A DESCRIÇÃO DETALHANDO UM POUCO MAIS SOBRE "
        "CONVENIO DE "
        "COD:2",
        "ERRO:CADASTRO DE CONVÊNIOS - COD:05/2011 SEM O NÚMERO DO TERMO ADITIVO DO CONVENIO.",
        "ERRO:CADASTRO DE CONVÊNIOS - COD:05/2011 SEM DESCRIÇÃO DO TERMO ADITIVO DO CONVENIO.",
    };
    // Exact equality, so a new or reworded message in the builder breaks the test even when the
    // records stay the same. Solution lines are separate entries, with their leading spaces
    // included.
    EXPECT_EQ(c.log.Erros(), achados);
    // The agreements' and contracts' rows keep the done image: their findings do not mark them.
    EXPECT_EQ(Secoes(c.log),
              (std::vector<std::string>{"Descritor 1", "CodigoAplicacao 0", "DomicilioBancario 0",
                                        "CredorFornecedorDevedor 0", "HistoricoEmpenho 0",
                                        "ConvenioInicial 1", "ContratoInicial 1", "TermosAditivosConvenio 0",
                                        "TermosAditivosContrato 1"}));

    const std::string texto = LeArquivo(arquivo);
    // Finding the text at position 0 makes this a starts-with test: the declaration must be the
    // first bytes of the file and end in CRLF, with nothing in front of it, not even a byte order
    // mark.
    EXPECT_EQ(texto.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n", 0), 0u);
    // The root namespace begins with the NAMESPACE value that the fixture's constructor appended
    // to AUDESP.INI, so this also proves that the setting reaches the file. Entity 1 of the
    // installation is written as 100 in the descriptor; the chamber, entity 2, is written as 200.
    for (const char* parte :
         {"<CadastrosContabeis xmlns=\"http://tribunal.example/audesp/xml/cadastroscontabeis\"",
          "<gen:AnoExercicio>2011</gen:AnoExercicio>",
          "<gen:TipoDocumento>CADASTROS-CONTABEIS</gen:TipoDocumento>", "<gen:Entidade>100</gen:Entidade>",
          "<gen:Municipio>6101</gen:Municipio>", "../cadcontabeis/AUDESP_CADASTROSCONTABEIS_2011_A.XSD"})
        EXPECT_NE(texto.find(parte), std::string::npos) << parte;
    // The descriptor of this document gives the year without a month. The month is told by the
    // file's name.
    EXPECT_EQ(texto.find("MesExercicio"), std::string::npos);
    // Nothing asked, nothing changed in the registers.
    EXPECT_TRUE(c.mun.tela.shown.empty());
}

// The suite may keep the journal's and the commitments' dates with their time of day: an entry of the
// month's last day at night is still of that day, and one of the day before the month still comes before it.
TEST(CadastrosContabeis, DatesWithATimeOfDayAreJudgedByTheirDay) {
    // The run on plain dates is the reference. The second run is compared with it and not with a
    // literal list, so the two keep agreeing when the default registers change.
    Cadastros comDatas;
    ASSERT_TRUE(comDatas.Gera(Escolha(3)));
    const std::vector<std::string> esperados = Registros(comDatas.Arquivo());
    // Without this, two runs that both yield no records would count as equal and the test would
    // pass while proving nothing.
    ASSERT_FALSE(esperados.empty());

    // In Firebird, adding 0.9 to a timestamp moves it by 0.9 of a day, that is 21:36. Entry 102 of
    // 31 March becomes 31 March 21:36, so a comparison with midnight of the last day would lose
    // code 100/005, while entry 104 becomes 27 February 21:36 and must still keep 220/002 out. The
    // columns change type first because a DATE cannot hold the fraction. The journal's lock is
    // lifted for the updates and put back afterwards, as in the default script.
    Cadastros comHoras(std::string(kRegistros) + R"(
UPDATE CADCLI SET TRAVADIARIO = NULL;
ALTER TABLE CONDIA_TCE ALTER COLUMN DATAE TYPE TIMESTAMP;
ALTER TABLE DESPES ALTER COLUMN DATAE TYPE TIMESTAMP;
UPDATE CONDIA_TCE SET DATAE = DATAE + 0.9;
UPDATE DESPES SET DATAE = DATAE + 0.9;
UPDATE CADCLI SET TRAVADIARIO = '2011-02-28';
)");
    ASSERT_TRUE(comHoras.Gera(Escolha(3)));
    // The order is compared too, so the time of day must not change the sorting of any section
    // either.
    EXPECT_EQ(Registros(comHoras.Arquivo()), esperados);
}

// Goes through btngerarClick, since the resend question belongs to the whole run and not to the
// builder. One run leaves two files, the month's and the resend one, and both are read here; a
// second run for April on the same database then shows that marks are picked by their month.
TEST(CadastrosContabeis, ResendFileCarriesTheMarkedRegistersOfItsMonthWithTheirOperation) {
    // The marks must follow the default registers in the script, because they are updates of rows
    // that the first part inserts. Placed in front they would match nothing.
    Cadastros c(std::string(kRegistros) + kMarcas);
    c.mun.tela.answers = {ui::Yes};
    c.m.btngerarClick(Escolha(3));
    ASSERT_FALSE(c.mun.tela.shown.empty());
    // Read as the first message because later ones of the run follow it in the same list. The
    // question names the month in words, so it also shows which month's marks were looked for.
    EXPECT_EQ(c.mun.tela.shown[0].text,
              "Deseja Gerar o Arquivo de Reenvio dos Cadastros Contábeis referente ao Mês de Março?");
    // What selects a row is the mark's month and not the use or date of the register. Contract
    // 0040/11 is named by no entry or commitment of the script and still goes, as does the
    // amendment dated 2 April, marked for March. Code 001/001, which the month's file leaves out,
    // goes here and is written as 110 with variable part 0.
    const std::string reenvio = c.Arquivo(true);
    EXPECT_EQ(fs::path(reenvio).filename().string(),
              "BALANCETE-ISOLADO_Reenvio_2011_03_Março_Cadastros-Contabeis_A.XML");
    // Only marked rows, whatever month they were used in; each with the operation of its mark, contracts and
    // amendments included.
    EXPECT_EQ(
        Registros(reenvio),
        (std::vector<std::string>{
            "CodigoAplicacao | CodigoAplicacaoFixo=110 | CodigoAplicacaoVariavel=0 | "
            "NomeCodigoAplicacao=GERAL | "
            "OperacaoCadastro=ALTERACAO",
            "CodigoAplicacao | CodigoAplicacaoFixoFUNDEB=264 | CodigoAplicacaoVariavelFUNDEB=0 | "
            "NomeCodigoAplicacao=FUNDEB 60 POR CENTO | OperacaoCadastro=INCLUSAO",
            "DomicilioBancario | CodigoBanco=001 | CodigoAgencia=00001 | DVCodigoAgencia=0 | NomeAgencia= | "
            "ContaCorrente=999 | DVContaCorrente=9 | TipoContaCorrente=1 | NomeContaCorrente=ANTIGA | "
            "CodigoFonteRecursos=01 | CodigoAplicacao=220001 | OperacaoCadastro=ALTERACAO",
            "CredorFornecedorDevedor | Identificacao/gen:CNPJ/@Tipo=01 | "
            "Identificacao/gen:CNPJ/gen:Numero=11111111000111 | Nome=DELTA ANTIGA | "
            "Endereco/gen:Logradouro=Nao "
            "definido | Endereco/gen:Bairro=Nao definido | Endereco/gen:Cidade=Nao definido | "
            "Endereco/gen:UF=SP | "
            "Endereco/gen:CEP=00000-000 | Fornecimento=DELTA ANTIGA | OperacaoCadastro=ALTERACAO",
            "HistoricoEmpenho | NumeroEmpenho/gen:Numero=14 | NumeroEmpenho/gen:Ano=2011 | "
            "UnidadeOrcamentaria=10 | "
            "UnidadeExecutora=11 | Historico=EMPENHO DE FEVEREIRO | OperacaoCadastro=ALTERACAO",
            "ConvenioInicial | Numero/gen:Numero=8 | Numero/gen:Ano=2011 | TipoConvenio=1 | "
            "OrgaoConcedente=EMPRESA ALFA LTDA | FonteRecursos=01 | CodigoAplicacao=220001 | "
            "IdentificacaoFavorecido/gen:CNPJ/@Tipo=01 | "
            "IdentificacaoFavorecido/gen:CNPJ/gen:Numero=123456789012345 | Legislacao/@Tipo=1 | "
            "Legislacao/aux:Numero=10/2011 | NumeroProcessoNoOrgao=3/2011 | DataAssinatura=2011-02-01 | "
            "DataTermino=2011-12-31 | Objeto=CONVENIO DE FEVEREIRO | OperacaoCadastro=INCLUSAO",
            "ContratoInicial | Numero/gen:Numero=0040 | Numero/gen:Ano=2011 | TipoContratacao=4 | "
            "IdentificacaoContratado/gen:CNPJ/@Tipo=01 | "
            "IdentificacaoContratado/gen:CNPJ/gen:Numero=123456789012345 | NumeroProcessoNoOrgao=0040/2011 | "
            "Objeto=CONSULTORIA | DataAssinatura=2011-01-05 | DataTermino=2011-12-31 | "
            "OperacaoCadastro=ALTERACAO",
            "TermosAditivosConvenio | NumeroTermo=02 | AnoEmissao=2011 | NumeroConvenio/gen:Numero=052011 | "
            "NumeroConvenio/gen:Ano=2011 | DescricaoAlteracao=ABRIL | DataAssinatura=2011-04-02 | "
            "OperacaoCadastro=ALTERACAO",
            "TermosAditivosContrato | NumeroTermo=002 | AnoEmissao=2010 | NumeroContrato/gen:Numero=0012 | "
            "NumeroContrato/gen:Ano=2011 | DescricaoAlteracao=DE 2010 | DataAssinatura=2010-03-30 | "
            "OperacaoCadastro=ALTERACAO",
        }));
    // This file holds registers with no findings in the sections' formats apart from their marks,
    // so its records are also held against the schema, including the operation ALTERACAO that the
    // month's file does not use.
    Valida(reenvio);
    // The month's file is the one of the registers first used in March: no marked row that was not.
    std::vector<std::string> normal = Registros(c.Arquivo());
    // Two codes, three accounts, five suppliers, five commitments, two agreements, three
    // contracts, two agreement amendments and one contract amendment make 23, the same as in the
    // run without marks.
    EXPECT_EQ(normal.size(), 23u);
    // The search is case-sensitive, so the element name DescricaoAlteracao in the amendments does
    // not match. What it would catch is the operation of a marked row carried into the month's
    // file.
    for (const std::string& r : normal) EXPECT_EQ(r.find("ALTERACAO"), std::string::npos) << r;

    // April: its own mark only, none of March's.
    c.mun.tela.shown.clear();
    // The messages of March's run were cleared in the line before, so index 0 below is April's
    // question again. The answers are given anew for this run.
    c.mun.tela.answers = {ui::Yes};
    c.m.btngerarClick(Escolha(4));
    ASSERT_FALSE(c.mun.tela.shown.empty());
    EXPECT_EQ(c.mun.tela.shown[0].text,
              "Deseja Gerar o Arquivo de Reenvio dos Cadastros Contábeis referente ao Mês de Abril?");
    // Code 220/002 is the one row marked with 4. The journal uses it in February and March and not
    // in April, so its presence comes from the mark alone. The file path is asked for after the
    // run, when m already holds April's values.
    EXPECT_EQ(
        Registros(c.Arquivo(true)),
        (std::vector<std::string>{"CodigoAplicacao | CodigoAplicacaoFixo=220 | CodigoAplicacaoVariavel=2 | "
                                  "NomeCodigoAplicacao=SAUDE BUCAL | OperacaoCadastro=INCLUSAO"}));
    // The marks stay for the resend window to clear.
    EXPECT_EQ(c.mun.Valores("SELECT COUNT(*) FROM CONTRATOS WHERE REENVIO = '3'"), "1");
}

// The whole run on a month whose registers have no finding: a cancel confirmed inside the commitments, then
// "Não" at the agreements' question. The file is written without the month's commitments; the run ends with
// findings, registers nothing and leaves the journal's lock where it was. Without the cancel the same month
// ends clean.
TEST(CadastrosContabeis, ARunWhoseSectionWasCutByACancelEndsWithFindings) {
    // Two ordinary commitments with a budget row, a positive amount and a description longer than
    // ten characters, and nothing else: enough for a run without findings. That way the changed
    // ending of the second pass can come only from the cancel.
    const char* limpo = R"(
UPDATE CADCLI SET TRAVADIARIO = NULL;
INSERT INTO DESDIS (EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FICHA, CODLO) VALUES (1, 'N', '02', '01', '01', 1, '020101');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU) VALUES (1, '15', 'OR', 1, '2011-03-10', 100, 'AQUISICAO DE MATERIAL');
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, PRODU) VALUES (2, '16', 'OR', 1, '2011-03-12', 50, 'SERVICOS DE LIMPEZA');
UPDATE CADCLI SET TRAVADIARIO = '2011-02-28';
)";
    // The uncut pass comes first as the control. Each pass builds its own municipality, because a
    // clean run registers the month and would otherwise influence the next one.
    for (bool cancela : {false, true}) {
        SCOPED_TRACE(cancela ? "cut by a cancel" : "whole");
        Cadastros c(limpo);
        bool pedido = false;
        // The hook is called while the builder works. The guard on the current row comes first
        // because the log may have no row yet, and indexing with a negative number would read
        // outside the list. The pedido flag makes the request happen once; repeated requests would
        // bring more questions than there are answers.
        c.log.AoProcessar = [&](LogGravado& l) {
            if (cancela && !pedido && l.i() >= 0 && l.Linhas()[l.i()].descricao == "HistoricoEmpenho") {
                pedido = true;
                l.PedeCancelamento();
            }
        };
        // In the pass with the cancel, Yes confirms the question raised inside the commitments and
        // leaves their loop, and No at the next section lets the builder go on to the end. Both
        // answers are needed for a file that is written but lacks a section.
        c.mun.tela.answers = {ui::Yes, ui::No};
        // The cut section counts as a finding of the run, so the end is ComErros although each of
        // the remaining sections went through. A run that reported Limpa here would register a
        // file that is missing rows.
        EXPECT_EQ(c.m.btngerarClick(Escolha(3)).fim, cancela ? FimMensal::ComErros : FimMensal::Limpa);
        // Fatal for both passes: the point is that an interrupted section still leaves a file, and
        // the count of records below would be zero for a missing file as well.
        ASSERT_TRUE(fs::exists(c.Arquivo()));
        int historicos = 0;
        // A prefix test whose true or false is added as 1 or 0, so it counts the lines that begin
        // with the record's name.
        for (const std::string& r : Registros(c.Arquivo())) historicos += r.rfind("HistoricoEmpenho", 0) == 0;
        // The two commitments of the script in the whole run, and none in the cut one.
        EXPECT_EQ(historicos, cancela ? 0 : 2);
        std::vector<std::string> msgs = c.mun.Mensagens();
        if (!cancela) {
            EXPECT_NE(std::find(msgs.begin(), msgs.end(), "Arquivos gerados com sucesso!"), msgs.end());
            // A clean run registers the month's document with one row in DESCRITOR. The pass with
            // the cancel checks the opposite, that nothing is registered.
            EXPECT_EQ(c.mun.Valores("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03'"), "1");
            continue;
        }
        // Stops here when there are no messages, because back() on an empty vector in the next
        // line is undefined.
        ASSERT_FALSE(msgs.empty());
        EXPECT_EQ(msgs.back(), "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
        // The success text must not appear anywhere among the messages, not just at the end, so
        // that the user is not told of success before being told of the findings.
        EXPECT_EQ(std::find(msgs.begin(), msgs.end(), "Arquivos gerados com sucesso!"), msgs.end());
        EXPECT_EQ(c.mun.Valores("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03'"), "0");
        // The script leaves the lock at 28 February. It must still be there, because moving it
        // forward to the end of March would close a month whose file is incomplete.
        EXPECT_EQ(c.mun.Valores("SELECT TRAVADIARIO FROM CADCLI"), "28/02/2011");
    }
}

// The file names carry no entity: the chamber's run of March finds the city hall's file of March in the folder.
// It is replaced only when the user says so; "Não" keeps it byte for byte and is a finding of the run. The
// chamber's own file, or a file that is no AUDESP file, is replaced without a question.
TEST(CadastrosContabeis, AnotherEntitysFileIsReplacedOnlyWhenTheUserSaysSo) {
    // One municipality serves all the steps, and they depend on each other: the city hall's file
    // must exist before the chamber's first run, the refusal must leave it for the second run, and
    // the accepted replacement provides the chamber's own file that the final loop starts from.
    Cadastros c;
    ASSERT_TRUE(c.Gera(Escolha(3, 0, "1")));
    const std::string arquivo = c.Arquivo();
    // The bytes are kept so that a refusal can be compared with the complete earlier file; reading
    // just its descriptor would miss a partial rewrite.
    const std::string daPrefeitura = LeArquivo(arquivo);
    // Reads the entity back out of the written file. The question depends on this value, so the
    // starting state is asserted before any answer is tried.
    ASSERT_EQ(LE_DESCRITOR(arquivo)->entidade, "100");
    const std::string pergunta =
        "O arquivo BALANCETE-ISOLADO_2011_03_Março_Cadastros-Contabeis_A.XML contém os dados da entidade 100 - "
        "PREFEITURA. Substituir?";
    // Repeats the chamber's run with fresh messages and a fresh error log, so that back() in the
    // checks refers to this run. Month and package stay the same as the city hall's, which makes
    // both runs aim at the same file name.
    auto gera = [&](const std::vector<ui::Button>& respostas) {
        c.log.Limpa();
        c.mun.tela.shown.clear();
        c.mun.tela.answers = respostas;
        return c.Gera(Escolha(3, 0, "2"));
    };

    // A refusal makes the builder return false, like a failure, although all the sections were
    // built: the caller can rely on true meaning that the file on disk is the one of this run.
    EXPECT_FALSE(gera({ui::No}));
    EXPECT_EQ(LeArquivo(arquivo), daPrefeitura);
    ASSERT_FALSE(c.mun.tela.shown.empty());
    EXPECT_EQ(c.mun.tela.shown.back().text, pergunta);
    // No is the default button, so pressing Enter without reading keeps the other entity's file.
    EXPECT_EQ(c.mun.tela.shown.back().defaultButton, ui::No);
    // The refusal is also logged as the last error of the run, naming the file and whose data it
    // still holds, so the user can find out later why the chamber's file is absent.
    EXPECT_EQ(c.log.Erros().back(),
              "O arquivo BALANCETE-ISOLADO_2011_03_Março_Cadastros-Contabeis_A.XML não foi gravado: o arquivo "
              "existente, com os dados da entidade 100 - PREFEITURA, foi mantido.");

    EXPECT_TRUE(gera({ui::Yes}));
    EXPECT_EQ(c.mun.tela.shown.back().text, pergunta);
    // The descriptor now shows the chamber, which proves that the replacement took place and was
    // not merely allowed.
    EXPECT_EQ(LE_DESCRITOR(arquivo)->entidade, "200");

    // Its own file, or bytes that are no AUDESP file: no question.
    for (const char* antes : {"", "\x13\x9a\xff<<>>lixo"}) {
        // The first pass writes nothing, so the run meets the chamber's own file left by the
        // accepted replacement above. The second pass overwrites it with bytes from which no
        // descriptor can be read, so there is no other entity to ask about.
        if (*antes) std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << antes;
        EXPECT_TRUE(gera({}));
        // Looks through all the messages instead of expecting none, so an unrelated message would
        // not fail the test; just the replacement question is ruled out. No answer is scripted for
        // these runs.
        for (const ui::Message& m : c.mun.tela.shown) EXPECT_NE(m.text, pergunta);
        EXPECT_EQ(LE_DESCRITOR(arquivo)->entidade, "200");
    }
}

// Package 1 joins the city hall's registers with the rows that another entity delivered for the
// same month. The script holds delivered rows for each kind of section, one duplicate of an own
// code and one row of April, so joining, removal of duplicates and the choice of month are seen in
// one list.
TEST(CadastrosContabeis, JointPackageAddsTheOtherEntitiesRegistersAfterTheOwnOnes) {
    Cadastros c(kConjunto);
    ASSERT_TRUE(c.Gera(Escolha(3, 1)));
    EXPECT_EQ(fs::path(c.Arquivo()).filename().string(),
              "BALANCETE-CONJUNTO_2011_03_Março_Cadastros-Contabeis_A.XML");
    // Inside each section the own rows come first. The delivered codes were inserted as 7, 3, 5
    // and come out by their CODIGO: 3 is dropped as a duplicate, then 5 (264), then 7 (230). A
    // blank check digit or state gives no element at all. Contract 0007/11 is written with its
    // CONTRATO_XML, 7/2011, and the own agreement keeps its slash as 05/2011, while the delivered
    // amendment's 03/2011 is written as 032011.
    EXPECT_EQ(
        Registros(c.Arquivo()),
        (std::vector<std::string>{
            "CodigoAplicacao | CodigoAplicacaoFixo=220 | CodigoAplicacaoVariavel=1 | "
            "NomeCodigoAplicacao=SAUDE "
            "BASICA | OperacaoCadastro=INCLUSAO",
            // The foundation's 220/1 is the city hall's own: not repeated. Its April file stays out.
            "CodigoAplicacao | CodigoAplicacaoFixoFUNDEB=264 | CodigoAplicacaoVariavelFUNDEB=0 | "
            "NomeCodigoAplicacao=FUNDEB | OperacaoCadastro=ALTERACAO",
            "CodigoAplicacao | CodigoAplicacaoFixo=230 | CodigoAplicacaoVariavel=0 | "
            "NomeCodigoAplicacao=ASSIST "
            "SOCIAL | OperacaoCadastro=INCLUSAO",
            "DomicilioBancario | CodigoBanco=001 | CodigoAgencia=01234 | NomeAgencia=AG CENTRO | "
            "ContaCorrente=5678 | "
            "DVContaCorrente=X | TipoContaCorrente=2 | NomeContaCorrente=CONTA MOVTO | "
            "CodigoFonteRecursos=01 | CodigoAplicacao=110000 | OperacaoCadastro=INCLUSAO",
            // With the XML option, suppliers of types 04 to 09 are generic inscriptions.
            "InscricaoGenerica | InscricaoGenerica/@Tipo=05 | InscricaoGenerica/gen:Numero=30 | "
            "Nome=FORNECEDOR "
            "GENERICO | OperacaoCadastro=INCLUSAO",
            "InscricaoGenerica | InscricaoGenerica/@Tipo=06 | InscricaoGenerica/gen:Numero=12345678901 | "
            "Nome=PESSOA COM DOC | OperacaoCadastro=INCLUSAO",
            "InscricaoGenerica | InscricaoGenerica/@Tipo=09 | InscricaoGenerica/gen:Numero=555 | "
            "Nome=GENERICO "
            "CARREGADO | OperacaoCadastro=INCLUSAO",
            "CredorFornecedorDevedor | Identificacao/gen:CNPJ/@Tipo=01 | "
            "Identificacao/gen:CNPJ/gen:Numero=22333444000155 | Nome=EMPRESA CARREGADA | "
            "Endereco/gen:Logradouro=RUA B 5 | Endereco/gen:Bairro=CENTRO | Endereco/gen:Cidade=OUTRA | "
            "Endereco/gen:UF=SP | Endereco/gen:CEP=12345-678 | Fornecimento=MATERIAL DE CONSTRUCAO | "
            "OperacaoCadastro=INCLUSAO",
            // A blank part of the delivered address is left out.
            "CredorFornecedorDevedor | Identificacao/gen:IdentificacaoEspecial/@Tipo=07 | "
            "Identificacao/gen:IdentificacaoEspecial/gen:Numero=99 | Nome=ESPECIAL CARREGADO | "
            "Endereco/gen:Logradouro=RUA C 7 | Endereco/gen:Bairro=NORTE | Endereco/gen:Cidade=OUTRA | "
            "Endereco/gen:CEP=12345-000 | Fornecimento=SERVICOS | OperacaoCadastro=INCLUSAO",
            "InscricaoGenerica | InscricaoGenerica/@Tipo=05 | InscricaoGenerica/gen:Numero=777 | "
            "Nome=INSCRICAO "
            "GENERICA | OperacaoCadastro=INCLUSAO",
            "HistoricoEmpenho | NumeroEmpenho/gen:Numero=12 | NumeroEmpenho/gen:Ano=2011 | "
            "UnidadeOrcamentaria=30 | "
            "UnidadeExecutora=31 | Historico=HISTORICO CARREGADO | OperacaoCadastro=INCLUSAO",
            "HistoricoEmpenho | NumeroEmpenho/gen:Numero=13 | NumeroEmpenho/gen:Ano=2011 | "
            "UnidadeOrcamentaria=30 | "
            "UnidadeExecutora=31 | NumeroContrato/gen:Numero=0003 | NumeroContrato/gen:Ano=2011 | "
            "Historico=COM "
            "CONTRATO | OperacaoCadastro=INCLUSAO",
            // A favoured party of type 05 with a short document and no XML document: its code as stored.
            "ConvenioInicial | Numero/gen:Numero=05/2011 | Numero/gen:Ano=2011 | TipoConvenio=2 | "
            "OrgaoConcedente=PESSOA COM DOC | FonteRecursos=01 | CodigoAplicacao=220001 | "
            "IdentificacaoFavorecido/gen:InscricaoGenerica/@Tipo=05 | "
            "IdentificacaoFavorecido/gen:InscricaoGenerica/gen:Numero=30 | Legislacao/@Tipo=1 | "
            "Legislacao/aux:Numero=1/2011 | NumeroProcessoNoOrgao=2/2011 | DataAssinatura=2011-03-01 | "
            "DataTermino=2011-12-31 | Objeto=CONVENIO CULTURAL | OperacaoCadastro=INCLUSAO",
            "ConvenioInicial | Numero/gen:Numero=3 | Numero/gen:Ano=2011 | TipoConvenio=1 | "
            "OrgaoConcedente=ESTADO | "
            "FonteRecursos=02 | CodigoAplicacao=220001 | IdentificacaoFavorecido/gen:CPF/@Tipo=02 | "
            "IdentificacaoFavorecido/gen:CPF/gen:Numero=12345678901 | Legislacao/@Tipo=2 | "
            "Legislacao/aux:Numero=5/2011 | NumeroProcessoNoOrgao=9/2011 | DataAssinatura=2011-03-02 | "
            "DataTermino=2012-03-02 | Objeto=OBJETO CARREGADO | OperacaoCadastro=INCLUSAO",
            "ContratoInicial | Numero/gen:Numero=7/2011 | Numero/gen:Ano=2011 | TipoContratacao=1 | "
            "IdentificacaoContratado/gen:IdentificacaoEspecial/@Tipo=03 | "
            "IdentificacaoContratado/gen:IdentificacaoEspecial/gen:Numero=ESP-77 | "
            "NumeroProcessoNoOrgao=0007/2011 | "
            "Objeto=MANUTENCAO | DataAssinatura=2011-03-01 | DataTermino=2011-12-31 | "
            "OperacaoCadastro=INCLUSAO",
            "ContratoInicial | Numero/gen:Numero=15 | Numero/gen:Ano=2011 | TipoContratacao=2 | "
            "IdentificacaoContratado/gen:InscricaoGenerica/@Tipo=09 | "
            "IdentificacaoContratado/gen:InscricaoGenerica/gen:Numero=ABC1 | NumeroProcessoNoOrgao=15/2011 | "
            "Objeto=CONTRATO CARREGADO | DataAssinatura=2011-03-03 | DataTermino=2011-09-03 | "
            "OperacaoCadastro=INCLUSAO",
            "TermosAditivosConvenio | NumeroTermo=1 | AnoEmissao=2011 | NumeroConvenio/gen:Numero=032011 | "
            "NumeroConvenio/gen:Ano=2011 | DescricaoAlteracao=ADITIVO CARREGADO | DataAssinatura=2011-03-04 "
            "| "
            "OperacaoCadastro=INCLUSAO",
            "TermosAditivosContrato | NumeroTermo=2 | AnoEmissao=2011 | NumeroContrato/gen:Numero=0015 | "
            "NumeroContrato/gen:Ano=2011 | DescricaoAlteracao=ADITIVO DE CONTRATO | "
            "DataAssinatura=2011-03-05 | "
            "OperacaoCadastro=INCLUSAO",
        }));
    Valida(c.Arquivo());
    // None of the joined rows may bring a finding, neither the duplicate that was skipped nor the
    // blank parts left out.
    EXPECT_TRUE(c.log.Erros().empty());
    // The twin left the file only: the loaded rows stay as the loader stored them.
    EXPECT_EQ(c.mun.Valores("SELECT CODIGO FROM ADP_CAD_APLICACAO ORDER BY CODIGO"), "3,5,7,9");
}

// Covers the ways a run can end without a complete result: a confirmed cancel, a cancel taken
// back, a bad value in a late section and a target that cannot be written. All four use one
// prepared month and differ in what is set up before the call to the builder.
TEST(CadastrosContabeis, CancelOrFailureLeavesTheEarlierFileAsItWas) {
    Cadastros c;
    // PREPARA is called once, and the builder is then called several times on the same values, so
    // Gera is not used here. The path in the next line depends on this call having filled the
    // folder.
    ASSERT_EQ(c.m.PREPARA(Escolha(3)).fim, FimMensal::Limpa);
    const std::string arquivo = c.Arquivo();
    // The file of the earlier naming scheme goes; the file of the current name is only ever replaced whole.
    const std::string antigo = c.m.DIRETORIO_XML + "BALANCETE-ISOLADO_2011_Março_Cadastros-Contabeis_A.XML";
    // Puts the state back before each case. Both files get recognisable contents, so that an
    // untouched file can be told from a rewritten one and a deletion can be seen. The cancel
    // request is cleared apart from the log, so that one from the earlier case does not stop the
    // next run. The marker text is no AUDESP file, hence the replacement question does not come up
    // and the counts of messages stay exact.
    auto prepara = [&] {
        std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << "ANTERIOR";
        std::ofstream(antigo, std::ios::binary | std::ios::trunc) << "ESQUEMA ANTIGO";
        c.log.Limpa();
        c.log.LimpaCancelamento();
        c.mun.tela.shown.clear();
    };

    // "Cancela&r" while the commitments are read: the first question leaves their loop, the second one
    // ends the builder (Yes) or goes on with the next section (No).
    struct Caso {
        // The flag escrito serves both as the expected return value and as the switch between the
        // two groups of checks in the loop.
        std::vector<ui::Button> respostas;
        bool escrito;
    } casos[] = {{{ui::Yes, ui::Yes}, false}, {{ui::Yes, ui::No}, true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.escrito ? "resumed" : "cancelled");
        prepara();
        bool pedido = false;
        // Asks for the cancel once, on the first call while the commitments' section is the
        // current row. The lambda holds a reference to pedido, which lives for one turn of the
        // loop, so it is assigned again on each turn.
        c.log.AoProcessar = [&](LogGravado& l) {
            if (!pedido && l.i() >= 0 && l.Linhas()[l.i()].descricao == "HistoricoEmpenho") {
                pedido = true;
                l.PedeCancelamento();
            }
        };
        c.mun.tela.answers = caso.respostas;
        EXPECT_EQ(c.gerador.cadastros(c.m, false), caso.escrito);
        // Exactly two questions in either case: the one that leaves the commitments' loop and the
        // one at the next section. A third would mean that a cancel already taken back was still
        // pending.
        EXPECT_EQ(c.mun.tela.shown.size(), 2u);
        for (const ui::Message& msg : c.mun.tela.shown) EXPECT_EQ(msg.text, "Cancelar?");
        // The file under the earlier name is removed whatever the outcome, even when the cancel is
        // confirmed and nothing new is written.
        EXPECT_FALSE(fs::exists(antigo));
        if (!caso.escrito) {
            // The marker is intact, so the builder did not open or empty the current file before
            // it knew that the run would be completed.
            EXPECT_EQ(LeArquivo(arquivo), "ANTERIOR");
            continue;
        }
        std::vector<std::string> registros = Registros(arquivo);
        int historicos = 0, convenios = 0;
        for (const std::string& r : registros) {
            historicos += r.rfind("HistoricoEmpenho", 0) == 0;
            convenios += r.rfind("ConvenioInicial", 0) == 0;
        }
        EXPECT_EQ(historicos, 0);
        EXPECT_EQ(convenios, 2);
        // The complete file of these registers has 23 records; without its five commitments 18 are
        // left. The two agreements counted above show that the sections after the cut one were
        // built.
        EXPECT_EQ(registros.size(), 18u);
        // The file lacks the section's rows: a finding of the section, never a section done.
        std::vector<std::string> secoes = Secoes(c.log);
        // The image alone would not prove much, since this fixture's commitments have findings of
        // their own and end with 0 in an uncut run too. The message looked for next is what
        // belongs to the interruption.
        EXPECT_NE(std::find(secoes.begin(), secoes.end(), "HistoricoEmpenho 0"), secoes.end());
        const std::vector<std::string>& erros = c.log.Erros();
        EXPECT_NE(std::find(erros.begin(), erros.end(),
                            "ERRO: A SEÇÃO HistoricoEmpenho FOI INTERROMPIDA PELO CANCELAMENTO: O ARQUIVO "
                            "CADASTROS-CONTABEIS NÃO CONTÉM TODOS OS SEUS REGISTROS. GERE O ARQUIVO NOVAMENTE!"),
                  erros.end());
    }
    // The hook still holds a reference to the pedido of the last turn, which no longer exists. It
    // must be removed before the builder runs again, or it would read a dead variable.
    c.log.AoProcessar = nullptr;

    // A contract type that is not a number stops the builder in the contracts' section.
    prepara();
    // Contracts come late in the file, so by the time the value X fails to convert, the earlier
    // sections are already built. That makes this a check that a half-finished result stays off
    // the disk.
    c.mun.Executa("UPDATE CONTRATOS SET TIPOCO = 'X' WHERE CODIGO = '0012/11';");
    EXPECT_FALSE(c.gerador.cadastros(c.m, false));
    EXPECT_EQ(LeArquivo(arquivo), "ANTERIOR");
    // As with a cancel, the file of the earlier name is gone even though the run failed.
    EXPECT_FALSE(fs::exists(antigo));
    ASSERT_FALSE(c.log.Erros().empty());
    const std::string erro = c.log.Erros().back();
    EXPECT_EQ(erro.rfind("ERRO: ", 0), 0u) << erro;
    // One message and no question: a failure ends the builder by itself, without passing through
    // the cancel dialogue.
    ASSERT_EQ(c.mun.tela.shown.size(), 1u);
    EXPECT_EQ(c.mun.tela.Last().title, "Atenção");
    // The log entry is the text shown to the user with "ERRO: " in front, so both places tell the
    // same cause.
    EXPECT_EQ("ERRO: " + c.mun.tela.Last().text, erro);
    // The section that failed is the last one in the log and is not marked as done; the
    // amendments' sections after it were not begun.
    EXPECT_EQ(Secoes(c.log).back(), "ContratoInicial 0");

    // The file cannot be written: the user hears of the collector, and nothing is written.
    prepara();
    // The contract type is made valid again first, so that the run gets through all the sections
    // and the only thing left to fail is the writing.
    c.mun.Executa("UPDATE CONTRATOS SET TIPOCO = '1' WHERE CODIGO = '0012/11';");
    // A directory in the file's place makes the write fail without touching permissions. The
    // marker file from prepara has to go first, because create_directory cannot make a directory
    // where a regular file exists.
    fs::remove(arquivo);
    fs::create_directory(arquivo);
    EXPECT_FALSE(c.gerador.cadastros(c.m, false));
    EXPECT_TRUE(fs::is_directory(arquivo));
    // A failed write shows two messages, first the hint about the collector that may be holding
    // the file and then the error itself. The bad contract type above showed only the error.
    ASSERT_EQ(c.mun.tela.shown.size(), 2u);
    EXPECT_EQ(c.mun.tela.shown[0].text,
              "Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!");
    EXPECT_EQ(c.mun.tela.shown[1].title, "Atenção");
    EXPECT_EQ(c.log.Erros().back(), "ERRO: " + c.mun.tela.shown[1].text);
}

// With the CADCLI option CONTATCE on, the bank numbers come from the columns ending in _XML. The
// accounts belong to the chamber, and a city hall account used on the same day shows that the
// choice follows the run's entity.
TEST(CadastrosContabeis, SentBankNumbersGoForTheChosenEntityWhateverItsCode) {
    Cadastros c(R"(
UPDATE CADCLI SET TRAVADIARIO = NULL, CONTATCE = 'S';
INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA) VALUES ('1234-5', 'AGÊNCIA CENTRO');
INSERT INTO DESCON (EMPRESA, CONTA, AGENCIA, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, BANCO, RECUR, BALCO,
  VINGRUPO, VINCODIGO, FONGRUPO) VALUES (2, '2001-0', '1234-5', '0123', ' ', NULL, 'X', '237', 'CAMARA', '311210100', '110', '000', '1');
INSERT INTO DESCON (EMPRESA, CONTA, AGENCIA, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, BANCO, RECUR, BALCO,
  VINGRUPO, VINCODIGO) VALUES (2, '2002-0', '9', '987654', '4', '000123', NULL, '001', 'CAMARA 2', '312110100', '110', '000');
INSERT INTO DESCON (EMPRESA, CONTA, AGENCIA, BANCO, RECUR, BALCO, VINGRUPO, VINCODIGO)
  VALUES (1, '1001-0', '9', '001', 'PREFEITURA', '311210100', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (301, 2, '111110100', '2011-03-03', 1, 0, 4, '2001-0');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (302, 2, '111110100', '2011-03-03', 1, 0, 4, '2002-0');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (303, 1, '111110100', '2011-03-03', 1, 0, 4, '1001-0');
UPDATE CADCLI SET TRAVADIARIO = '2011-02-28';
)");
    ASSERT_TRUE(c.Gera(Escolha(3, 0, "2")));
    // The sent agency is brought to five digits: 0123 becomes 00123 and 987654 is cut to 98765.
    // The empty CONTA_XML of the first account falls back to the account itself, 2001-0 with its
    // dash, while 000123 keeps its zeros. Blank and null check digits give no element. The
    // agency's name is still found through the register's own code 1234-5, and agency 9 is not
    // registered, so its name is empty.
    EXPECT_EQ(
        Registros(c.Arquivo()),
        (std::vector<std::string>{
            "DomicilioBancario | CodigoBanco=001 | CodigoAgencia=98765 | DVCodigoAgencia=4 | NomeAgencia= | "
            "ContaCorrente=000123 | TipoContaCorrente=2 | NomeContaCorrente=CAMARA 2 | "
            "CodigoFonteRecursos=01 | "
            "CodigoAplicacao=110000 | OperacaoCadastro=INCLUSAO",
            "DomicilioBancario | CodigoBanco=237 | CodigoAgencia=00123 | NomeAgencia=AGENCIA CENTRO | "
            "ContaCorrente=2001-0 | DVContaCorrente=X | TipoContaCorrente=1 | NomeContaCorrente=CAMARA | "
            "CodigoFonteRecursos=01 | CodigoAplicacao=110000 | OperacaoCadastro=INCLUSAO",
        }));
    // The records without an agency or account check digit must pass the schema too, which shows
    // that leaving those elements out is accepted.
    Valida(c.Arquivo());
    EXPECT_TRUE(c.log.Erros().empty());
}

// The clean-up deletes rows of a shared register, so the test cares most about what must survive.
// One database goes through three runs: refused, accepted, and one with nothing left to remove.
TEST(CadastrosContabeis, NamelessSuppliersGoOnlyWhenNothingNamesThem) {
    // Suppliers 40 to 46 have no name, and each is named in just one place: a commitment, the
    // journal, a contract, an agreement's grantor, FCADORC, CADPAT and an agreement's favoured
    // party. If the builder stopped looking at one of these places, that supplier would be counted
    // and deleted. Suppliers 47 and 48, null and blank, are named nowhere, and 49 has a name.
    Cadastros c(R"(
UPDATE CADCLI SET TRAVADIARIO = NULL;
INSERT INTO DESFOR (CODIF, NOME) VALUES (40, NULL);
INSERT INTO DESPES (PKEMP, NEMPG, TPEM, DATAE, VADEM, CODIF) VALUES (40, '1', 'OR', '2011-01-10', 1, 40);
INSERT INTO DESFOR (CODIF, NOME) VALUES (41, '');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODIF) VALUES (401, 1, '111110100', '2011-01-10', 1, 0, 4, 41);
INSERT INTO DESFOR (CODIF, NOME) VALUES (42, NULL);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF) VALUES ('0050/11', 1, 42);
INSERT INTO DESFOR (CODIF, NOME) VALUES (43, NULL);
INSERT INTO CADCONV (CONVENIO, EMPRESA, CODIF_CONC) VALUES (6, 1, 43);
INSERT INTO DESFOR (CODIF, NOME) VALUES (44, NULL);
INSERT INTO FCADORC (CODIF) VALUES (44);
INSERT INTO DESFOR (CODIF, NOME) VALUES (45, NULL);
INSERT INTO CADPAT (CODIF) VALUES (45);
INSERT INTO DESFOR (CODIF, NOME) VALUES (46, NULL);
INSERT INTO CADCONV (CONVENIO, EMPRESA, CODIF) VALUES (7, 1, 46);
INSERT INTO DESFOR (CODIF, NOME) VALUES (47, NULL);
INSERT INTO DESFOR (CODIF, NOME) VALUES (48, '   ');
INSERT INTO DESFOR (CODIF, NOME) VALUES (49, 'COM NOME');
UPDATE CADCLI SET TRAVADIARIO = '2011-02-28';
)");
    // The number 2 in the text is part of the check: it counts 47 and 48 and leaves out the seven
    // nameless suppliers that are still in use.
    const std::string pergunta =
        "Foram encontrados no cadastro de fornecedores 2 fornecedores sem nome. Esses fornecedores não estão "
        "sendo "
        "utilizados na contabilidade e podem ocasionar erros na geração do arquivo XML.Deseja que o sistema "
        "elimine-os?";
    // The refusal has to come first, because both cases share the database and the accepted one
    // removes the rows that the question is about.
    struct Caso {
        ui::Button resposta;
        const char* restam;
    } casos[] = {{ui::No, "40,41,42,43,44,45,46,47,48,49"}, {ui::Yes, "40,41,42,43,44,45,46,49"}};
    for (const Caso& caso : casos) {
        c.mun.tela.shown.clear();
        c.mun.tela.answers = {caso.resposta};
        // The file is written under either answer: refusing the clean-up does not stop the run.
        EXPECT_TRUE(c.Gera(Escolha(3)));
        ASSERT_EQ(c.mun.tela.shown.size(), 1u);
        EXPECT_EQ(c.mun.tela.Last().text, pergunta);
        EXPECT_EQ(c.mun.tela.Last().title, "Atenção");
        // As with other questions that destroy something, No is the default, so the deletion needs
        // a deliberate choice.
        EXPECT_EQ(c.mun.tela.Last().defaultButton, ui::No);
        // After the refusal all ten rows are there; after the acceptance just 47 and 48 are
        // missing. Reading the codes themselves, and not a count, shows that the right two went.
        EXPECT_EQ(c.mun.Valores("SELECT CODIF FROM DESFOR ORDER BY CODIF"), caso.restam);
    }
    // None left to ask about.
    c.mun.tela.shown.clear();
    // Seven nameless suppliers remain at this point, all of them in use, and they must not bring
    // the question back on each later run.
    EXPECT_TRUE(c.Gera(Escolha(3)));
    EXPECT_TRUE(c.mun.tela.shown.empty());
}

// Two special periods on one set of registers: the 13th, which shares its calendar day with
// December, and January, where the run changes the supplier register before it builds the file.
TEST(CadastrosContabeis, ClosingMonthAndJanuary) {
    // The rows sit on both sides of each limit: code 220/001 is first used on 31 December and
    // 220/004 one day earlier, the amendment is dated 15 December, and supplier 60 appears in
    // January only.
    Cadastros c(R"(
UPDATE CADCLI SET TRAVADIARIO = NULL;
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '001', 'SAUDE BASICA');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '004', 'SAUDE ESCOLAR');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (501, 1, '111110100', '2011-12-31', 1, 0, 33, '220', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (502, 1, '111110100', '2011-12-30', 1, 0, 4, '220', '004');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO) VALUES (1, 1, '1', '2011');
INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, TERMO, DESCRICAO) VALUES (1, '2011-12-15', '01', 'DE DEZEMBRO');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (60, 'FORNECEDOR DE JANEIRO', '02', '12345678901');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, CODIF) VALUES (503, 1, '111110100', '2011-01-10', 1, 0, 4, 60);
UPDATE CADCLI SET TRAVADIARIO = '2011-02-28';
)");
    // The 13th period is 31 December alone: registers first used that day; amendments have no month 13.
    ASSERT_TRUE(c.Gera(Escolha(13)));
    // In the closing period the month's number in the name is 13, and the period's own title
    // stands where a month's name would be.
    EXPECT_EQ(fs::path(c.Arquivo()).filename().string(),
              "BALANCETE-ISOLADO_2011_13_13º Encerramento Parcial_Cadastros-Contabeis_A.XML");
    // Code 220/004 is out because its first use, 30 December, lies before the period. The
    // amendment of 15 December is out because it belongs to month 12, and supplier 60 because it
    // was already used in January.
    EXPECT_EQ(
        Registros(c.Arquivo()),
        (std::vector<std::string>{"CodigoAplicacao | CodigoAplicacaoFixo=220 | CodigoAplicacaoVariavel=1 | "
                                  "NomeCodigoAplicacao=SAUDE BASICA | OperacaoCadastro=INCLUSAO"}));

    // January masks the suppliers' documents before any section reads them, unless the XML option is on.
    struct Caso {
        // A piece of SQL and not a plain value: the quotes are part of the string so that NULL can
        // be given in the same place.
        const char* opcao;
        const char* documento;
    } casos[] = {{"'S'", "12345678901"}, {"NULL", "123.456.789-01"}};
    for (const Caso& caso : casos) {
        // The document is set back to bare digits in the same script as the option. Each pass then
        // starts from an unmasked value, and a mask already present could not be mistaken for the
        // work of the run.
        c.mun.Executa(std::string("UPDATE CADCLI SET CARREGA_XML = ") + caso.opcao +
                      "; UPDATE DESFOR SET INSMF = '12345678901';");
        ASSERT_TRUE(c.Gera(Escolha(1)));
        // Reads the stored register and not the file: with the option off the run itself rewrites
        // 12345678901 as 123.456.789-01, and with it on the column must stay as it was.
        EXPECT_EQ(c.mun.Valores("SELECT INSMF FROM DESFOR WHERE CODIF = 60"), caso.documento);
        std::vector<std::string> r = Registros(c.Arquivo());
        // Supplier 60 is the only register used in January, so one record is expected. The check
        // is fatal because the next line reads the first element.
        ASSERT_EQ(r.size(), 1u);
        // The file has the bare digits in both passes, so the mask put into the register does not
        // reach the XML.
        EXPECT_NE(r[0].find("Identificacao/gen:CPF/gen:Numero=12345678901"), std::string::npos) << r[0];
    }
}
