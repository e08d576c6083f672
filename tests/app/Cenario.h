// A small municipality for the window tests: the client row, two entities with their organ and unit (all with
// AUDESP codes), and the Qt application the windows need (offscreen platform).
#pragma once

#include <QApplication>
#include <cstdlib>
#include <string>

#include "fixtures/AplicacaoQt.h"
#include "fixtures/FixtureDb.h"

namespace cenario {

inline QApplication& App() { return fixtures::App("windows_tests"); }

// nroscript: VERSAO.NROSCRIPT; ciclo: CADCLI.CICLO_PPA ("NULL" for none); est: CADCLI.EST; mexer: CADCLI.MEXER.
inline void Prefeitura(const fixtures::Installation& inst, int nroscript = 3711, const std::string& ciclo = "2",
                       const std::string& est = "SP", int mexer = 2011) {
    fb::Attachment att = inst.Connect();
    fixtures::RunScript(att, "INSERT INTO VERSAO (NROSCRIPT) VALUES (" + std::to_string(nroscript) + ");\n"
        "INSERT INTO CADCLI (CLNT1, ENDERE, CGC, EST, MEXER, EMPRESA, CICLO_PPA, ADP_TIPOBALANC, VINC_AUDESP) VALUES "
        "('PREFEITURA MUNICIPAL DE VAROZA', 'PRAÇA CENTRAL, 1', '46.523.015/0001-35', '" + est + "', " +
        std::to_string(mexer) + ", 1, " + ciclo + ", 'I', 'S');\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 100, 'N');\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (2, 'CÂMARA MUNICIPAL', 200, 'N');\n"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '01', 'GABINETE', 10);\n"
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('02', '01', '00', 'GABINETE', 0, '020100');\n"
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) VALUES ('02', '01', '01', 'SECRETARIA', 11, '020101');\n"
        "INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, '02', '01', '00');\n"
        "INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE) VALUES (2, '02', '01', '01');\n"
        "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('111110000', 'CAIXA');\n");
    att.Close();
}

// The first value of a query on the fixture database, as text ("<NULL>" for NULL).
inline std::string Valor(const fixtures::Installation& inst, const std::string& sql) {
    return fixtures::Valor(inst.DatabaseFile(), sql);
}

}  // namespace cenario
