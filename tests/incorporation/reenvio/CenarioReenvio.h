// The register resend on the municipality of the loader's tests: the client's AUDESP.INI with its output
// folder, municipality line and namespace; the foundation's (entity 3, AUDESP code 12345, no budget rows in
// this database) loaded registers of March marked for resending, next to rows that must stay out: the same
// entity's rows marked for April or not marked, and the pension fund's (entity 4) rows marked for March.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "common/Funcoes.h"
#include "incorporation/cenario/CenarioCarga.h"

namespace cenario_reenvio {

// The client's section of AUDESP.INI: the output folder (empty: no key) and the municipality line
// (characters 30 to 33 are the code).
inline void EscreveIni(cenario_carga::Municipio& m, const std::string& saida,
                       const std::string& siafi = std::string(29, '.') + "6789 VAROZA") {
    std::ofstream ini(std::filesystem::path(m.inst.ExeFolder()) / "AUDESP.INI", std::ios::binary);
    ini << "[PATH]\r\nFILEPRODUCAO2011=" << m.coletor << "\r\n";
    ini << "[INSTALACAO]\r\nNAMESPACE=http://tribunal.example\r\n";
    ini << "[46.523.015/0001-35]\r\n";
    if (!saida.empty()) ini << "DIR2011=" << saida << "\r\n";
    if (!siafi.empty()) ini << "SIAFI_CODIGO=" << siafi << "\r\n";
}

// Every register kind marked for March, with the cases of the file: both FUNDEB spellings, the three
// identification choices of a party, optional elements present and absent, a number written with leading
// zeros; and the rows that must not be written.
inline const char* kMarcados = R"(
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', 110, 0, 'N', 'GERAL', 'INCLUSAO');
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', 264, 1, 'S', 'FUNDEB 60% MAGISTÉRIO', 'ALTERACAO');
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '04', 220, 0, 'N', 'MARCADO PARA ABRIL', 'INCLUSAO');
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', NULL, 221, 0, 'N', 'SEM MARCA', 'INCLUSAO');
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO)
  VALUES (0, 4, 12345, '03', '2011', '03', 222, 0, 'N', 'DO FUNDO DE PREVIDENCIA', 'INCLUSAO');
INSERT INTO ADP_CAD_BANCARIO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, CODIGOBANCO, CODIGOAGENCIA,
  DVCODIGOAGENCIA, NOMEAGENCIA, CONTACORRENTE, DVCONTACORRENTE, TIPOCONTACORRENTE, NOMECONTACORRENTE, CODFONTEREC,
  CODIGOAPLICACAO, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '001', '01234', '5', 'CENTRO', '123456', 'X', 1, 'MOVIMENTO GERAL', '01',
  '11000', 'INCLUSAO');
INSERT INTO ADP_CAD_BANCARIO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, CODIGOBANCO, CODIGOAGENCIA,
  DVCODIGOAGENCIA, NOMEAGENCIA, CONTACORRENTE, DVCONTACORRENTE, TIPOCONTACORRENTE, NOMECONTACORRENTE, CODFONTEREC,
  CODIGOAPLICACAO, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '237', '00077', ' ', 'SUL', '98765', NULL, 4, 'FUNDEB', '02', '2640001',
  'ALTERACAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, TIPO, NUMERO, NOME,
  LOGRADOURO, BAIRRO, CIDADE, UF, CEP, FORNECIMENTO, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '01', '46523015000135', 'LOJA & CIA <CENTRO>', 'RUA DA CONCEIÇÃO 10',
  'CENTRO', 'SÃO JOSÉ', 'SP', '12345-678', 'MATERIAIS', 'INCLUSAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, TIPO, NUMERO, NOME,
  LOGRADOURO, BAIRRO, CIDADE, UF, CEP, FORNECIMENTO, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '02', '12345678909', 'JOSE DA SILVA', 'Nao definido', 'Nao definido',
  'Nao definido', NULL, '00000-000', 'SERVICOS', 'ALTERACAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, TIPO, NUMERO, NOME,
  LOGRADOURO, BAIRRO, CIDADE, UF, CEP, FORNECIMENTO, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '03', 'EX-778', 'EMBAIXADA', 'AV. B', 'CENTRO', 'BRASILIA', 'DF',
  '70000-000', 'ALUGUEL', 'INCLUSAO');
INSERT INTO ADP_CAD_GENERICA (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, TIPO, NUMERO, NOME, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '05', '123', 'ASSOCIAÇÃO DE MORADORES', 'INCLUSAO');
INSERT INTO ADP_CAD_HISTORICO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, NUMERO, ANO, NUMEROCONTRATO,
  ANOCONTRATO, UO, UE, HISTORICO, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '0125', '2011', '0012', '2011', 2, 3, 'AQUISICAO DE LIVROS', 'INCLUSAO');
INSERT INTO ADP_CAD_HISTORICO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, NUMERO, ANO, NUMEROCONTRATO,
  ANOCONTRATO, UO, UE, HISTORICO, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '126', '2011', '', NULL, NULL, 3, 'DIARIAS', 'ALTERACAO');
INSERT INTO ADP_CAD_CONVENIOINICIAL (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, TIPODOCUMENTO,
  NUMERODOCUMENTO, NUMEROCONVENIO, ANOCONVENIO, TIPOLEGISLACAO, NUMEROLEGISLACAO, TIPOCONVENIO, ORGAOCONCEDENTE,
  FONTERECURSO, CODIGOAPLICACAO, NUMEROPROCESSOORGAO, OBJETO, DATAASSINATURA, DATATERMINO, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '02', '12345678909', '0012', '2011', 3, '1.234', '01', 'MINISTERIO',
  '01', '2200000', '77/2011', 'OFICINAS DE MUSICA', '2011-02-01', '2012-01-31', 'INCLUSAO');
INSERT INTO ADP_CAD_CONTRATOINICIAL (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, TIPODOCUMENTO,
  NUMERODOCUMENTO, NUMEROCONTRATO, ANOCONTRATO, NUMEROPROCESSOORGAO, TIPOCONTRATACAO, OBJETO, DATAASSINATURA,
  DATATERMINO, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '01', '46523015000135', '34/11', '2011', '88/2011', 2, 'LIMPEZA',
  '2011-03-01', '2011-12-31', 'INCLUSAO');
INSERT INTO ADP_CAD_ADCONVENIO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, NUMEROTERMO, ANOEMISSAO,
  NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '1', '2011', '12', '2011', 'PRORROGACAO', '2011-03-10', 'INCLUSAO');
INSERT INTO ADP_CAD_ADCONTRATO (CODIGO, ENTIDADE_ZUNT, ENTIDADE_AUDESP, MES, EXERC, REENVIO, NUMEROTERMO, ANOEMISSAO,
  NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, OPERACAO)
  VALUES (0, 3, 12345, '03', '2011', '03', '2', '2011', '0034', '2011', 'ACRESCIMO DE 25%', '2011-03-20', 'ALTERACAO');
)";

// The file's text for comparing with an expected file: Latin-1 read as UTF-8, line ends without CR, the
// program's version replaced by @VERSAO@.
inline std::string TextoArquivo(const std::string& caminho) {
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

}  // namespace cenario_reenvio
