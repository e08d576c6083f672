#include "planning/comum/Cenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/Funcoes.h"
#include "fixtures/Amostra.h"
#include "platform/ini/IniFile.h"

namespace cenario_planejamento {

const char* kProgramasPPA = R"(
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (1, '0010', 'Garantir o acesso à educação básica', 'NV', 1, 'S', 'S');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (2, '0020', 'Apoio às áreas finalísticas', 'NV', 1, 'S', 'N');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (3, '0030', 'Programa extinto', 'NV', 1, 'S', 'S');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (4, '0040', 'Faltam vagas', 'IN', 10, 'S', 'N');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (5, '0050', 'Esgoto a céu aberto', 'IN', 11, 'S', 'S');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (6, '0060', 'Cultura & lazer', 'IN', 9, 'N', 'N');
)";

namespace {

// One block, so that the scenario is written in one transaction.
const std::string kDados = R"(
SET TERM ^ ;
EXECUTE BLOCK AS BEGIN
INSERT INTO VERSAO (NROSCRIPT) VALUES (3711);
INSERT INTO CADCLI (CLNT1, ENDERE, CGC, EST, MEXER, EMPRESA, CICLO_PPA) VALUES ('PREFEITURA MUNICIPAL DE VAROZA',
  'PRAÇA CENTRAL, 1', '46.523.015/0001-35', 'SP', 2011, 1, 2);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL DE VAROZA', 3141);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL DE VAROZA', 3142);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '01', 'CÂMARA MUNICIPAL', 1);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '01', 'GABINETE DO PREFEITO', 2);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('01', '01', '01', 'CÂMARA', 11, '010101');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('02', '01', '01', 'GABINETE', 21, '020101');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, '02', '01', '01', '020101');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (2, '01', '01', '01', '010101');
INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, DTVIGENCIA) VALUES ('15', '2010-12-15', '2010-12-16', '2011-01-01');

INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI, DTLEI, DTPUBL, VIGINI, DTINIALT, JUSTIFICA)
  VALUES (1, 'PPA', 'NV', 2010, '1234', '2009-11-20', '2009-11-25', '2010-01-01', NULL, NULL);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI, DTLEI, DTPUBL, VIGINI, DTINIALT, JUSTIFICA)
  VALUES (2, 'LDO', 'NV', 2011, '1500', '2010-06-10', '2010-06-15', '2011-01-01', NULL, NULL);
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTPUBL, DTINIALT, JUSTIFICA)
  VALUES (9, 'ALT', 'AL', '1480', '2010-06-20', '2010-06-22', '2010-07-01', 'Revisão do plano para 2011');
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTPUBL, DTINIALT, JUSTIFICA)
  VALUES (10, 'ALT', 'AL', '12/2011', '2011-03-10', '2011-03-12', '2011-03-15', 'Inclui o programa de construção de escolas');
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTPUBL, DTINIALT, JUSTIFICA)
  VALUES (11, 'ALT', 'AL', '45', '2011-06-01', '2011-06-02', '2011-06-05', 'Inclui o programa de saneamento');
INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTPUBL, DTINIALT, JUSTIFICA)
  VALUES (12, 'ALT', 'AL', '77', '2011-10-01', '2011-10-03', '2011-10-05',
  'Altera metas do plano. Esta justificativa é longa de propósito: passa de duzentos e cinquenta caracteres para mostrar que o arquivo leva só o começo dela, exatamente os primeiros duzentos e cinquenta, sem cortar no meio de uma letra acentuada como ç ou ã, e o resto fica de fora do arquivo do tribunal.');

)" + std::string(kProgramasPPA) +
                           R"(
INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (3, 9, 'EX');

INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO, CLASSIF, REENVIO, TIPOREENVIO) VALUES ('0010', 'EDUCAÇÃO BÁSICA', 'Ampliar a oferta de vagas na educação infantil e fundamental', 'A', '1', 'S', 'I');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO, CLASSIF) VALUES ('0020', 'GESTÃO ADMINISTRATIVA', NULL, 'P', NULL);
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO, CLASSIF) VALUES ('0030', 'PROGRAMA EXTINTO', 'Nada', 'P', '1');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO, CLASSIF) VALUES ('0040', 'ESCOLAS NOVAS', 'Construir escolas', 'P', '2');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO, CLASSIF) VALUES ('0060', 'CULTURA', 'Difundir a cultura', ' ', '1');

INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI)
  VALUES (100, 1, 'Taxa de matrícula', 'PERCENTUAL', 80, 95, 85, 88, 91, 95, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI)
  VALUES (101, 1, 'Indicador sem metas', 'UN', 0, 0, 0, 0, 0, 0, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI)
  VALUES (102, 1, 'Escolas em tempo integral', 'UN', 0, 10, 0, 2, 4, 10, 'IN', 10);
INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI)
  VALUES (103, 1, 'Evasão escolar', 'PCT', 5, 1, 4, 3, 2, 1, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI)
  VALUES (400, 4, 'Escolas construídas', 'UNIDADE', 0, 4, 1, 1, 1, 1, 'IN', 10);
INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI)
  VALUES (500, 5, 'Domicílios atendidos', 'UN', 100, 900, 0, 300, 600, 900, 'IN', 11);
INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI)
  VALUES (600, 6, 'Eventos culturais', 'UN', 0, 0, 0, 0, 0, 0, 'IN', 9);
INSERT INTO PPA_METAALT (CODMETA, CODPROG, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI, SITUACAO)
  VALUES (103, 1, 0, 0, 0, 0, 0, 0, 'AL', 11, 'EX');
INSERT INTO PPA_METAALT (CODMETA, CODPROG, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI, SITUACAO)
  VALUES (600, 6, 0, 12, 3, 3, 3, 3, 'AL', 9, 'AL');

INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, PPA, LDO, ANO1, ANO2, ANO3, ANO4)
  VALUES (1, 1, '2001', 1, '02', '01', '01', 'NV', 1, 'S', 'S', 1000, 1100, 1200, 1300);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, PPA, LDO, ANO1, ANO2, ANO3, ANO4)
  VALUES (2, 1, '2001', 1, '02', '01', '01', 'IN', 9, 'S', 'S', 10, 10, 10, 10);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, PPA, LDO, ANO1, ANO2, ANO3, ANO4)
  VALUES (3, 2, '1001', 1, '02', '01', '01', 'NV', 1, 'S', 'N', 500, 500, 500, 500);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, PPA, LDO, ANO1, ANO2, ANO3, ANO4)
  VALUES (4, 4, '1002', 1, '02', '01', '01', 'IN', 10, 'S', 'N', 0, 2000, 0, 0);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, PPA, LDO, ANO1, ANO2, ANO3, ANO4)
  VALUES (5, 5, '1003', 2, '01', '01', '01', 'IN', 11, 'S', 'S', 0, 0, 3000, 0);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, PPA, LDO, ANO1, ANO2, ANO3, ANO4)
  VALUES (6, 3, '2002', 1, '02', '01', '01', 'NV', 1, 'S', 'S', 100, 100, 100, 100);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, TIPO_LANC, CODLEI, PPA, LDO, ANO1, ANO2, ANO3, ANO4)
  VALUES (7, 6, '2003', 1, '02', '01', '01', 'IN', 9, 'N', 'N', 50, 50, 50, 50);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES (6, 3, 9, 'EX', 0, 0, 0, 0);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES (1, 1, 9, 'AL', 5, 5, 5, 5);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES (1, 1, 11, 'AL', 7, 0, 0, 0);

INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE, REENVIO, TIPOREENVIO) VALUES ('2001', 'MANUTENÇÃO DO ENSINO FUNDAMENTAL', '2', 'Alunos matriculados', 'ALUNO', 'S', 'I');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE) VALUES ('1001', 'REFORMA DO PAÇO MUNICIPAL', '1', 'Obra', NULL);
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE) VALUES ('1002', 'CONSTRUÇÃO DE ESCOLAS', '1', 'Escolas entregues', 'UNIDADES');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE) VALUES ('1003', 'REDE DE ESGOTO', '1', '***', '?!');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE) VALUES ('2002', 'ATIVIDADE EXTINTA', '2', 'Nenhum', 'UN');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE) VALUES ('2003', 'FESTIVAL DE INVERNO', '2', 'Público presente', 'PESSOA');

INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, DATAPUB, HISTORICO) VALUES ('101', '20', '2011-02-01', '2011-02-10', '2011-02-11', 'Abre crédito suplementar');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, DATAPUB, HISTORICO) VALUES ('102', '15', '2010-12-15', '2011-03-20', '2011-03-21', 'Crédito suplementar pela LOA');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, DATAPUB, HISTORICO) VALUES ('103', '20/2011', '2011-02-01', '2011-05-10', '2011-05-11', 'Crédito especial');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, DATAPUB, HISTORICO) VALUES ('104', '45', '2011-06-01', '2011-06-20', '2011-06-21', 'Crédito do saneamento');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, DATAPUB, HISTORICO) VALUES ('105', NULL, NULL, '2011-07-01', '2011-07-02', 'Decreto sem lei');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, DATAPUB, HISTORICO) VALUES ('106', '90', '2011-09-15', '2011-10-10', '2011-10-11', 'Crédito de outubro');

INSERT INTO LEGIS_AUDESP (NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO, REENVIO, TIPOREENVIO) VALUES ('15', '2010', '03 - LEI', '2010-12-16', '2011-01-01', 'Orçamento de 2011', 'S', 'I');
INSERT INTO LEGIS_AUDESP (NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO, REENVIO, TIPOREENVIO) VALUES ('7', '2011', '06 - DECRETO', '2011-01-20', '2011-01-21', 'Regulamenta a execução', 'S', 'I');
INSERT INTO LEGIS_AUDESP (NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES ('8', '2011', '06 - DECRETO', '2011-01-25', '2011-01-25', 'Não marcado');
END^
SET TERM ; ^
)";

}  // namespace

Alteracao::Alteracao(const Instalacao& inst, const std::string& faz, std::string desfaz)
    : inst_(inst), desfaz_(std::move(desfaz)) {
    inst_.Executa(faz);
}

Alteracao::~Alteracao() {
    try {
        inst_.Executa(desfaz_);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the scenario could not be restored: " << e.what();
    }
}

std::string SecaoPadrao(const std::string& saida) {
    return "DIR2011=" + saida + "\r\nSIAFI_CODIGO=ADOLFO                       6103\r\n";
}

Instalacao::Instalacao() : inst_(2011) {
    Executa(kDados);
    std::filesystem::create_directories(Saida());
    GravaAudespIni(SecaoPadrao(Saida()));
}

void Instalacao::Executa(const std::string& script) const {
    fb::Attachment att = inst_.Connect();
    fixtures::RunScript(att, script);
    att.Close();
}

std::string Instalacao::Valor(const std::string& sql) const {
    return fixtures::Valor(inst_.DatabaseFile(), sql);
}

std::string InstalaAmostra(const fixtures::TempDir& dir, const std::string& exe) {
    const std::string base = fixtures::CRIA_INSTALACAO_AMOSTRA(dir.Str(), exe, 2011);
    std::ofstream(exe + "/DELQ81.EXE").put('\0');
    ini::IniFile audesp = ini::IniFile::Load(exe + "/AUDESP.INI");
    audesp.WriteString("INSTALACAO", "NAMESPACE", kNamespace);
    audesp.Save(exe + "/AUDESP.INI");
    return base;
}

void Instalacao::GravaAudespIni(const std::string& secaoCliente, const std::string& resto) const {
    std::ofstream a(std::filesystem::path(ExeFolder()) / "AUDESP.INI", std::ios::binary | std::ios::trunc);
    a << "[" << kCnpj << "]\r\n" << secaoCliente << resto;
}

const char* kReceita9510 = R"(
DELETE FROM RECORC_DEDUCOES;
DELETE FROM RECORC;
INSERT INTO RECORC (CODRE, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES ('9510.00.00.00.00', 1, NULL, NULL, 0);
INSERT INTO RECORC (CODRE, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES ('1722.01.01.00.00', 1, '001', '0001', 1000.05);
INSERT INTO RECORC (CODRE, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES ('1721.01.05.00.00', 1, '002', '0002', 333.33);
INSERT INTO RECORC (CODRE, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES ('7721.36.00.00.00', 1, '003', '0003', 10);
INSERT INTO RECORC (CODRE, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) VALUES ('1112.02.00.00.00', 1, '001', '0001', 5000);
)";
const char* kSemReceita9510 = "DELETE FROM RECORC_DEDUCOES;\nDELETE FROM RECORC;";

std::string Deducoes9510(const Instalacao& inst) {
    return inst.Valor(
        "SELECT LIST(L, ';') FROM (SELECT CODRE_REF || '>' || CODRE || ':' || COALESCE(VINGRUPO, '') || "
        "'/' || COALESCE(VINCODIGO, '') || '=' || CAST(VALOR AS VARCHAR(20)) AS L FROM RECORC_DEDUCOES "
        "ORDER BY CODRE)");
}

std::string Total9510(const Instalacao& inst) {
    return inst.Valor("SELECT CAST(TOTOR AS VARCHAR(20)) FROM RECORC WHERE CODRE = '9510.00.00.00.00'");
}

std::string LeArquivo(const std::string& caminho) {
    std::string bytes = fixtures::ReadFile(caminho);
    std::string texto;
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (c < 0x80) {
            texto += static_cast<char>(c);
        } else {
            texto += static_cast<char>(0xC0 | (c >> 6));
            texto += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    std::string versao = "VERSAO(" + VERSAO_EXE() + ")";
    size_t p = texto.find(versao);
    if (p != std::string::npos) texto.replace(p, versao.size(), "VERSAO(@VERSAO@)");
    return texto;
}

std::vector<std::string> ArquivosSaida(const Instalacao& inst) {
    std::vector<std::string> r;
    for (const auto& f : std::filesystem::directory_iterator(inst.Saida()))
        r.push_back(f.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

void LimpaSaida(const Instalacao& inst) {
    for (const auto& f : std::filesystem::directory_iterator(inst.Saida())) std::filesystem::remove(f.path());
}

bool Contem(const std::vector<std::string>& linhas, const std::string& texto) {
    return std::find(linhas.begin(), linhas.end(), texto) != linhas.end();
}

void ComparaComEsperado(const std::string& texto, const std::string& nome) {
    const char* dados = std::getenv("ZUNT_TEST_DATA");
    ASSERT_NE(dados, nullptr) << "ZUNT_TEST_DATA names the tests' data folder";
    std::string esperado;
    std::string arquivo = std::string(dados) + "/planning/" + nome;
    if (std::filesystem::exists(arquivo)) esperado = fixtures::ReadFile(arquivo);
    if (texto != esperado) std::ofstream(nome + ".obtido") << texto;
    EXPECT_EQ(texto, esperado) << "see " << nome << ".obtido in the test's working folder";
}

}  // namespace cenario_planejamento
