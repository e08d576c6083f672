#include "common/Funcoes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/ini/CodePage.h"

namespace fs = std::filesystem;

namespace {

bool ContinuacaoUtf8(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Upper case of ASCII letters and of the accented letters of Latin-1 (à-þ but ÷), as the database's
// Upper() does for the suite's character set.
std::string Maiusculas(const std::string& texto) {
    std::string r = texto;
    for (size_t i = 0; i < r.size(); ++i) {
        const auto c = static_cast<unsigned char>(r[i]);
        if (c >= 'a' && c <= 'z') {
            r[i] = char(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < r.size()) {
            // U+00E0..U+00FE are C3 A0..C3 BE; their capitals are C3 80..C3 9E.
            const auto d = static_cast<unsigned char>(r[i + 1]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) r[i + 1] = char(d - 0x20);
            ++i;
        }
    }
    return r;
}

std::string TiraBrancos(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// Replacement of each Windows-1252 byte. Characters are listed with what they become (nullptr: a blank
// each); when a character appears twice the first entry counts.
struct Troca {
    const char* de;
    const char* para;
};
constexpr Troca kTrocas[] = {
    {"*?!@", nullptr},
    {"\u2021", "c"},
    {"&", "E"},
    {"âêîôû", "aeiou"},
    {"ãõ", "ao"},
    {"áéíóú", "aeiou"},
    {"àèìòù", "aeiou"},
    {"ç", "c"},
    {"ÀÂÊÔÛ", "AAEOU"},
    {"ÃÕ", "AO"},
    {"ÁÉÍÓÚ", "AEIOU"},
    {"ÈÌÒÙ", "EIOU"},
    {"Ç", "C"},
    {"Ü", "U"},
    {"º°", "oo"},
    {"ª", "a"},
    {"äëïöü", "aeiou"},
    {"ÄËÏÖ", "AEIO"},
    {"#´`¨^~\"><§¢¬£³²¹',\f", nullptr},
};

std::array<char, 256> TabelaAcentos() {
    std::array<char, 256> tabela{};
    std::array<bool, 256> feito{};
    for (int b = 0; b < 256; ++b) tabela[b] = char(b);
    for (const Troca& t : kTrocas) {
        const std::string de = codepage::Utf8ToCp1252(t.de);
        for (size_t k = 0; k < de.size(); ++k) {
            const auto b = static_cast<unsigned char>(de[k]);
            if (feito[b]) continue;
            tabela[b] = t.para ? t.para[k] : ' ';
            feito[b] = true;
        }
    }
    return tabela;
}

}  // namespace

std::string SO_NUMEROS(const std::string& texto) {
    std::string r;
    std::copy_if(texto.begin(), texto.end(), std::back_inserter(r),
                 [](char c) { return c >= '0' && c <= '9'; });
    return r;
}

std::string ZEROS_ESQUERDA(int tamanho, const std::string& texto) {
    const auto caracteres =
        std::count_if(texto.begin(), texto.end(), [](char c) { return !ContinuacaoUtf8(c); });
    return tamanho <= caracteres ? texto : std::string(size_t(tamanho - caracteres), '0') + texto;
}

fb::Date FIM_DO_MES_DE_REFERENCIA(int mes, int ano) {
    return mes >= 13 ? fb::Date{ano, 12, 31} : fb::Date{ano, mes, ULTIMO_DIA_MES(mes, ano)};
}

int ULTIMO_DIA_MES(int mes, int ano) {
    if (mes < 1 || mes > 12 || ano < 1 || ano > 9999)
        throw std::invalid_argument("Data inválida: mês " + std::to_string(mes) + " de " +
                                    std::to_string(ano));
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return mes == 2 && bissexto ? 29 : kDias[mes - 1];
}

double ARREDONDA(double valor, int decimais) {
    if (!std::isfinite(valor)) return valor;
    decimais = std::clamp(decimais, 0, 18);
    // The value's decimal text with 18 significant digits: d.ddddddddddddddddde±x.
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.17e", std::fabs(valor));
    std::string digitos = texto[0] + std::string(texto + 2, 17);
    const int expoente = std::atoi(std::strchr(texto, 'e') + 1);
    // Digit i weighs 10^(expoente - i); the kept ones weigh at least 10^-decimais.
    const int manter = expoente + decimais + 1;
    double r;
    if (manter >= 18) {
        r = std::strtod(texto, nullptr);
    } else if (manter < 0) {
        r = 0;
    } else {
        const bool sobe = digitos[size_t(manter)] >= '5';
        digitos.resize(size_t(manter));
        if (sobe) {
            int i = manter - 1;
            for (; i >= 0 && digitos[size_t(i)] == '9'; --i) digitos[size_t(i)] = '0';
            if (i >= 0)
                ++digitos[size_t(i)];
            else
                digitos.insert(digitos.begin(), '1');
        }
        if (digitos.empty()) digitos = "0";
        r = std::strtod((digitos + "e-" + std::to_string(decimais)).c_str(), nullptr);
    }
    // + 0.0 turns a rounded -0 into 0, which is what the figures on paper show.
    return (valor < 0 ? -r : r) + 0.0;
}

std::string ULTIMO_CARACTER(const std::string& texto) {
    if (texto.empty()) return "";
    size_t i = texto.size() - 1;
    while (i > 0 && ContinuacaoUtf8(texto[i])) --i;
    std::string r = texto.substr(i);
    if (r.size() == 1 && r[0] >= 'a' && r[0] <= 'z') r[0] = char(r[0] - 'a' + 'A');
    return r;
}

std::string REMOVE_ACENTOS(const std::string& texto) {
    // The court's files are single-byte text: what that code page cannot hold becomes "?" and so a blank.
    static const std::array<char, 256> tabela = TabelaAcentos();
    std::string bytes = codepage::Utf8ToCp1252(texto);
    for (char& c : bytes) c = tabela[static_cast<unsigned char>(c)];
    return codepage::Cp1252ToUtf8(bytes);
}

std::string TROCA_ESPACOS(const std::string& texto) {
    std::string r = texto;
    std::replace(r.begin(), r.end(), ' ', '_');
    return r;
}

namespace texto {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string Caracteres(const std::string& s, size_t inicio, size_t n) {
    size_t i = 0, ch = 0, a = std::string::npos;
    while (i <= s.size()) {
        if (ch == inicio && a == std::string::npos) a = i;
        if (ch == inicio + n || i == s.size()) break;
        unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++ch;
    }
    if (a == std::string::npos) return {};
    return s.substr(a, std::min(i, s.size()) - a);
}

std::optional<int64_t> Codigo(const std::string& e) {
    std::string t = Trim(e);
    if (t.empty() || t.size() > 18 || !E_NUMERICO(t)) return std::nullopt;
    return std::stoll(t);
}

}  // namespace texto

std::string ENTREGA_PROPRIA(const std::string& tabela) {
    // The suite keeps the type as a number (1) or as text ("01"): compared without its leading zeros.
    return "COALESCE(TRIM(LEADING '0' FROM TRIM(" + tabela + ".TIPO)), '') <> '1'";
}

std::string TEXTO_MARCADOS_REENVIO(int quantos) {
    if (quantos == 0) return "Nenhum Registro Selecionado pra Reenvio";
    if (quantos == 1) return "1 Registro Selecionado para Reenvio";
    return std::to_string(quantos) + " Registros Selecionados para Reenvio";
}

bool E_NUMERICO(const std::string& texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool VERIFICA_DIRETORIO(const std::string& pasta, bool criar, std::string* motivo) {
    std::error_code ec;
    if (fs::is_directory(pasta, ec)) return true;
    if (!criar) return false;
    // A folder that could not be created is reported here, not at the first file written into it.
    fs::create_directories(pasta, ec);
    if (fs::is_directory(pasta)) return true;
    if (motivo) *motivo = MOTIVO_DO_SISTEMA(ec ? ec : std::make_error_code(std::errc::not_a_directory));
    return false;
}

std::string MOTIVO_DO_SISTEMA(std::error_code ec) {
    struct Motivo {
        std::errc codigo;
        const char* texto;
    };
    static const Motivo motivos[] = {
        {std::errc::permission_denied, "permissão negada"},
        {std::errc::operation_not_permitted, "operação não permitida"},
        {std::errc::read_only_file_system, "o disco é somente leitura"},
        {std::errc::no_space_on_device, "não há espaço no disco"},
        {std::errc::not_a_directory, "uma parte do caminho é um arquivo, não uma pasta"},
        {std::errc::file_exists, "já existe um arquivo com esse nome"},
        {std::errc::filename_too_long, "o nome é longo demais"},
        {std::errc::no_such_file_or_directory, "o caminho não existe"},
        {std::errc::invalid_argument, "o nome não é válido"},
        {std::errc::no_such_device, "o disco não está disponível"},
        {std::errc::io_error, "erro de leitura ou gravação no disco"},
    };
    for (const Motivo& m : motivos)
        if (ec == m.codigo) return m.texto;
    return ec.message();
}

CONDICAO_SQL FILTRO_LIKE(const std::string& campo, const std::string& termos, const std::string& prefixo) {
    // Pieces closed by ";" lose their blanks; the last one is kept as typed.
    std::vector<std::string> pecas;
    for (size_t inicio = 0;;) {
        const size_t fim = termos.find(';', inicio);
        if (fim == std::string::npos) {
            pecas.push_back(termos.substr(inicio));
            break;
        }
        pecas.push_back(TiraBrancos(termos.substr(inicio, fim - inicio)));
        inicio = fim + 1;
    }
    CONDICAO_SQL c;
    for (size_t i = 0; i < pecas.size(); ++i) {
        const std::string nome = prefixo + std::to_string(i + 1);
        const std::string padrao = (i == 0 ? "" : "%") + Maiusculas(pecas[i]) + "%";
        if (i > 0) c.texto += " AND ";
        // The pattern gets a length of its own: the server would otherwise give it the column's, and a search
        // text longer than a short column would fail instead of finding nothing.
        c.texto += " (Upper(" + campo + ") like CAST(:" + nome + " AS VARCHAR(1000)))";
        c.parametros.emplace_back(nome, padrao);
    }
    return c;
}

CONDICAO_SQL FILTRO_CHECKLIST(const std::vector<ITEM_CHECKLIST>& itens, const std::string& campo,
                              const std::string& prefixo) {
    // Every checked item counts: with bound values the condition has no reason to stop at some number.
    CONDICAO_SQL c;
    for (const ITEM_CHECKLIST& item : itens) {
        if (!item.marcado) continue;
        c.texto += c.texto.empty() ? "(" : " or ";
        if (item.texto.empty()) {
            c.texto += campo + " IS NULL";
        } else {
            const std::string nome = prefixo + std::to_string(c.parametros.size() + 1);
            c.texto += campo + " = :" + nome;
            c.parametros.emplace_back(nome, item.texto);
        }
    }
    if (!c.texto.empty()) c.texto += ")";
    return c;
}
