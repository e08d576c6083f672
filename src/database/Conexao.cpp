/*
 * Builds the parameters with which the program opens a Firebird database and tries a file with
 * them. PARAMETROS_CONEXAO sets no database path, so the caller adds it, as TESTA_BASE_DADOS does
 * before it attaches and closes again. The settings are read from zunt.ini at each call, so an
 * edit counts from the next one.
 */
#include "database/Conexao.h"

#include <cstdlib>

#include "database/Caminhos.h"
#include "platform/ini/IniFile.h"

fb::ConnectParams PARAMETROS_CONEXAO(const std::string& exeFolder) {
    ConfigZunt cfg = LE_ZUNT_INI(exeFolder);
    // ConfigZunt carries no user or password, so the file is loaded a second time for these two
    // keys.
    ini::IniFile zunt = ini::IniFile::Load(ini::FindFileNoCase(exeFolder, "zunt.ini"));
    fb::ConnectParams p;
    p.clientLibrary = cfg.DLL.empty() ? "fbclient.dll" : cfg.DLL;
    p.user = zunt.ReadString("ZUNT", "Usuario", "");
    p.password = zunt.ReadString("ZUNT", "Senha", "");
    if (p.user.empty()) {
        const char* env = std::getenv("ISC_USER");
        p.user = env && *env ? env : "KVXZUNT8";
    }
    if (p.password.empty()) {
        const char* env = std::getenv("ISC_PASSWORD");
        if (env) p.password = env;
    }
    p.role = "RoleName";
    p.dialect = 3;
    p.charset = fb::kDatabaseCharset;
    return p;
}

std::string BASE_EXERCICIO(const std::string& exeFolder) {
    ConfigZunt cfg = LE_ZUNT_INI(exeFolder);
    return CAMINHO_ARQUIVOS(cfg, "B") + "ZUNT" + cfg.ano + ".FDB";
}

bool TESTA_BASE_DADOS(const std::string& exeFolder, const std::string& arquivo, const std::string& tipo,
                      std::string* motivo) {
    try {
        std::string kind = tipo;
        size_t d = kind.find('D');
        if (d != std::string::npos) kind[d] = 'B';
        fb::ConnectParams p = PARAMETROS_CONEXAO(exeFolder);
        p.database = CAMINHO_ARQUIVOS(exeFolder, kind) + arquivo;
        fb::Attachment att = fb::Attachment::Connect(p);
        att.Close();
        return true;
    } catch (const fb::Error& e) {
        if (motivo) *motivo = e.Text();
        return false;
    } catch (const std::exception& e) {
        if (motivo) *motivo = e.what();
        return false;
    } catch (...) {
        // An exception of another type has no text to read, so motivo keeps what the caller put in
        // it.
        return false;
    }
}
