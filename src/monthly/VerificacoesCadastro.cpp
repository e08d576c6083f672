// The checks and formatters of the values written into the monthly files: application codes, state and bank
// codes, contract and agreement numbers, postal codes, commitment numbers and the suppliers' tax documents.
#include <set>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "monthly/Mensais.h"
#include "platform/data/Values.h"

const char* Mensais::LISTA_UF =
    "AC - AL - AM - AP - BA - CE - DF - ES - GO - MA - MG - MS - MT - PA - PB - PE - PI - PR - RJ - RN - RO "
    "- RR - "
    "RS - SC - SE - SP - TO";

const char* Mensais::LISTA_BANCOS =
    "001 - 003 - 004 - 008 - 021 - 024 - 025 - 027 - 029 - 031 - 033 - 035 - 036 - 037 - 038 - 039 - 040 - "
    "041 - "
    "044 - 045 - 047 - 048 - 062 - 063 - 064 - 065 - 066 - 069 - 070 - 072 - 073 - 074 - 075 - 096 - 104 - "
    "107 - "
    "116 - 148 - 151 - 175 - 204 - 208 - 210 - 212 - 213 - 214 - 215 - 217 - 218 - 222 - 224 - 225 - 229 - "
    "230 - "
    "233 - 237 - 241 - 243 - 246 - 247 - 248 - 249 - 250 - 252 - 254 - 263 - 265 - 266 - 300 - 318 - 320 - "
    "341 - "
    "347 - 351 - 353 - 356 - 366 - 370 - 376 - 389 - 392 - 394 - 399 - 409 - 412 - 422 - 453 - 456 - 464 - "
    "477 - "
    "479 - 487 - 488 - 492 - 494 - 495 - 505 - 600 - 604 - 610 - 611 - 612 - 613 - 623 - 626 - 630 - 633 - "
    "634 - "
    "637 - 638 - 641 - 643 - 650 - 652 - 653 - 654 - 655 - 707 - 719 - 721 - 724 - 734 - 735 - 738 - 739 - "
    "740 - "
    "741 - 743 - 744 - 745 - 746 - 747 - 748 - 749 - 751 - 752 - 753 - 755 - 756 - 757";

namespace {

std::string TrimDireita(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return TrimDireita(s.substr(a));
}

// The last n characters of a UTF-8 text (fewer when the text is shorter).
std::string Ultimos(const std::string& s, size_t n) {
    size_t i = s.size();
    while (n > 0 && i > 0) {
        --i;
        while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            --i;  // back to the character's start
        --n;
    }
    return s.substr(i);
}

// Groups of application codes that the court accepts.
const std::set<int64_t> GRUPOS_ACEITOS = {1,   100, 110, 111, 120, 121, 130, 131, 200, 210, 211, 220, 221,
                                          230, 231, 240, 241, 250, 251, 252, 253, 260, 261, 262, 263, 264,
                                          265, 300, 310, 311, 320, 330, 340, 400, 410, 411, 420, 430, 440,
                                          450, 460, 470, 500, 510, 511, 600, 610, 611, 612, 620};

// Groups whose codes may be split (any split); every other group takes only "000" or "00". The refusal names
// 131 among them, the court's check has always accepted splits of 260: both do.
const std::set<int64_t> GRUPOS_COM_DESDOBRO = {100, 130, 131, 200, 210, 220, 230,
                                               240, 260, 300, 400, 500, 600};

}  // namespace

namespace {
// The group as a number; an empty group (a journal row without one) is no group at all, and is refused with
// the finding of the check instead of stopping the generator.
std::optional<int64_t> Grupo(const std::string& X) {
    if (Trim(X).empty()) return std::nullopt;
    return data::ToInteger(fb::Value(X));
}
}  // namespace

bool Mensais::VERIFICA_CODIGO_APLICACAO(const std::string& X, const std::string& ONDE) {
    std::optional<int64_t> g = Grupo(X);
    if (g && GRUPOS_ACEITOS.count(*g)) return true;
    log_.Imagem(IMAGEM_ERRO);
    log_.Erro(ONDE + "GRUPO DO VINCULO " + X + "INVÁLIDO PARA O AUDESP");
    return false;
}

bool Mensais::VERIFICA_DESDOBRO_CODIGO_APLICACAO(const std::string& X, const std::string& Y,
                                                 const std::string& ONDE) {
    std::optional<int64_t> g = Grupo(X);
    // A fixed-length column brings the split padded with blanks.
    std::string y = TrimDireita(Y);
    if (g == 1) {
        g = 110;
        if (y == "001") y = "000";
    }
    if (g && (GRUPOS_COM_DESDOBRO.count(*g) || y == "000" || y == "00")) return true;
    log_.Imagem(IMAGEM_ERRO);
    log_.Erro(ONDE + "VINCULO " + X + " " + y +
              " NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro p/ os "
              "códigos(100,130,131,200,210,220,230,240,260,300,400,500,600).");
    return false;
}

bool Mensais::VALIDA_UF(std::string& E) {
    E = data::UpperText(E);
    if (E.empty()) E = "SP";
    return E.size() != 1 && std::string(LISTA_UF).find(E) != std::string::npos;
}

bool Mensais::VALIDA_BANCO(std::string& E) {
    if (E.empty()) E = "001";
    return std::string(LISTA_BANCOS).find(E) != std::string::npos;
}

Mensais::NUMEROS_BANCARIOS Mensais::DERIVA_NUMEROS_BANCARIOS(const std::string& CONTA,
                                                             const std::string& AGENCIA) {
    // A fixed-length column brings the code padded with blanks.
    const std::string conta = TrimDireita(CONTA);
    // Without the last character (a whole UTF-8 character, however many bytes it takes).
    size_t ultimo = conta.empty() ? 0 : conta.size() - 1;
    while (ultimo > 0 && (static_cast<unsigned char>(conta[ultimo]) & 0xC0) == 0x80) --ultimo;
    const std::string semDigito = conta.substr(0, ultimo);
    const std::string agencia = SO_NUMEROS(AGENCIA);
    // The fifth digit is the check digit: the sixth would give "0" for every four-digit agency ("1234-5").
    return {SO_NUMEROS(semDigito), ULTIMO_CARACTER(conta), ZEROS_ESQUERDA(5, agencia.substr(0, 4)),
            agencia.size() > 4 ? agencia.substr(4, 1) : "0"};
}

std::string Mensais::FORMATA(const std::string& E) const {
    std::string e = Trim(E);
    if (SO_NUMEROS(e).empty()) return "0/0000";
    size_t n = 0;
    while (n < e.size() && e[n] >= '0' && e[n] <= '9') ++n;
    std::string R = e.substr(0, n);
    std::string T = Ultimos(e, 2);
    std::string digitos = SO_NUMEROS(T);
    if (digitos.empty()) return R.empty() ? "0/0000" : R + "/" + Ano;
    return R + (std::stoi(digitos) <= 30 ? "/20" : "/19") + T;
}

bool FORMATA_CEP(std::string& S) {
    std::string d = SO_NUMEROS(S);
    if (d.size() != 8) return false;
    S = d.substr(0, 2) + "." + d.substr(2, 3) + "-" + d.substr(5, 3);
    return true;
}

std::string Mensais::DEVOLVE_NUMERO_EMPENHO(const std::string& TPEM, const std::string& NEMPG,
                                            const fb::Date& DATA) {
    std::string tipo = Trim(TPEM), sufixo;
    if (tipo == "DA")
        sufixo = "DV";
    else if (tipo == "AN" && ANULA_REPNUM)
        sufixo = "AN";
    else
        return NEMPG;
    int64_t n = data::ToInteger(
        dm_.Conexao.Scalar("SELECT COUNT(*) FROM DESPES WHERE NEMPG = :N AND TPEM = :T AND DATAE < :D",
                           {{"N", NEMPG}, {"T", tipo}, {"D", DATA}}));
    return NEMPG + sufixo + std::to_string(n + 1);
}

std::optional<std::string> Mensais::FORMATA_CPF_CNPJ(const std::string& S) {
    std::string d = SO_NUMEROS(S);
    if (d.size() < 10) return std::nullopt;
    if (d.size() == 11)
        return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
    if (d.size() == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
               d.substr(12, 2);
    // 10, 12, 13 or more than 14 digits: a CPF that lost a leading zero, a mistyped CNPJ... Masking would cut
    // or erase the suite's data; the document stays as stored and the registers file reports it.
    return S;
}

void Mensais::CORRIGE_DOCUMENTOS_FORNECEDORES() {
    data::DataSet ds("", &dm_.Conexao);
    ds.SetCommandText("SELECT CODIF, INSMF FROM DESFOR");
    ds.Open();
    Gravacao g(dm_);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        data::Field& insmf = ds["INSMF"];
        std::optional<std::string> atual;
        if (!insmf.IsNull()) atual = insmf.AsString();
        std::optional<std::string> novo = atual ? FORMATA_CPF_CNPJ(*atual) : std::nullopt;
        if (novo == atual) continue;
        dm_.Conexao.Execute("UPDATE DESFOR SET INSMF = :F WHERE CODIF = :C",
                            {{"F", novo ? fb::Value(*novo) : fb::Value()}, {"C", ds["CODIF"].AsValue()}});
    }
    g.Conclui();
}
