// Plain procedures that windows of every part of the program share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/fb/Value.h"

// The executable's file version as four numbers joined by ".".
std::string VERSAO_EXE();

// The digits "0" to "9" of the text, in their order.
std::string SO_NUMEROS(const std::string& texto);

// The text with "0" in front until it has at least `tamanho` characters.
std::string ZEROS_ESQUERDA(int tamanho, const std::string& texto);

// The last day of the month (February of a leap year gives 29). std::invalid_argument for a month
// outside 1 to 12 or a year outside 1 to 9999.
int ULTIMO_DIA_MES(int mes, int ano);

// The last day of a reference month 1 to 14: the closing months 13 and 14 end on 31 December.
fb::Date FIM_DO_MES_DE_REFERENCIA(int mes, int ano);

// The value written with 18 significant digits, rounded half away from zero at `decimais` decimals
// (0 to 18) and read back: ARREDONDA(2.125, 2) is 2.13, ARREDONDA(-2.125, 2) is -2.13.
double ARREDONDA(double valor, int decimais);

// The last character of the text, an ASCII letter in upper case; empty for an empty text.
std::string ULTIMO_CARACTER(const std::string& texto);

// The text with accents and special characters replaced by plain letters or blanks, as the court's
// files and our file names need them.
std::string REMOVE_ACENTOS(const std::string& texto);

// The text with every blank replaced by "_".
std::string TROCA_ESPACOS(const std::string& texto);

namespace texto {
// Without the blanks and tabs at both ends.
std::string Trim(const std::string& s);
// Characters [inicio, inicio + n) of a UTF-8 text (0-based, counted in characters, not bytes).
std::string Caracteres(const std::string& s, size_t inicio, size_t n);
// A code typed or read as text, as the integer the code columns hold; nothing when it is not one.
std::optional<int64_t> Codigo(const std::string& e);
}  // namespace texto

// The condition on TABEMPRESA (alias `tabela`) of the entities that deliver their own files, the ones a
// joint package must find and the loader offers: every type but 1. A type never filled in (NULL) is one of
// them, so no entity drops out of the checks unnoticed, and its files can be loaded.
std::string ENTREGA_PROPRIA(const std::string& tabela);

// The status of a resend mark as the lists show it, in list order: 'I' and 'A'.
inline constexpr std::array<const char*, 2> STATUS_REENVIO = {"INCLUSÃO", "ALTERAÇÃO"};
// The status bar's count of the rows marked for resending.
std::string TEXTO_MARCADOS_REENVIO(int quantos);

// Whether every character is a digit "0" to "9" (true for the empty text).
bool E_NUMERICO(const std::string& texto);

// Without criar: whether the folder exists. With criar: creates it and every missing parent when it is
// not there, and answers whether it exists afterwards; *motivo (when given) gets the system's reason, in
// Portuguese, when it could not be created.
bool VERIFICA_DIRETORIO(const std::string& pasta, bool criar, std::string* motivo = nullptr);

// The system's reason for a failed file or folder operation, in Portuguese (the library's own words for a
// reason not foreseen here).
std::string MOTIVO_DO_SISTEMA(std::error_code ec);

// A condition for the WHERE clause of a search with its values as named parameters: texto refers to
// them as ":NAME", parametros holds (NAME, value) in the order they appear.
struct CONDICAO_SQL {
    std::string texto;
    std::vector<std::pair<std::string, std::string>> parametros;
};

// The search terms T (pieces separated by ";") on the field expression campo, which must be one of the
// program's own column expressions: the first piece begins the value, each later piece is contained
// in it, all without regard to case. Parameters are named prefixo + 1, prefixo + 2 ...
CONDICAO_SQL FILTRO_LIKE(const std::string& campo, const std::string& termos,
                         const std::string& prefixo = "FL");

// One entry of a check list: its text and whether it is checked.
struct ITEM_CHECKLIST {
    std::string texto;
    bool marcado = false;
};

// campo equal to any checked item (an empty item means NULL), or the empty condition when none is
// checked. Parameters are named prefixo + 1, prefixo + 2 ...
CONDICAO_SQL FILTRO_CHECKLIST(const std::vector<ITEM_CHECKLIST>& itens, const std::string& campo,
                              const std::string& prefixo = "FC");

namespace data {
class DataSet;
}
class TDM;

// Title-click sorting of a grid's dataset: the first click on a column sorts it ascending, the next one
// descending, and so on; a click on another column sorts that one ascending. Nothing happens to a dataset
// that is missing or closed. The grid itself passes the clicked column's field name.
void ORDENA_GRID(data::DataSet* ds, const std::string& campo);
// (Re)defines the two sort indexes of a column ("idx" + N + "Asc" / "Dec") and selects the ascending one.
void CRIA_INDICES_COLUNA(data::DataSet& ds, const std::string& campo);

// The base law ('NV') of the LDO or of the plan in PPA_CADASTRO and its first year (empty when not filled).
struct LEI_BASE_PPA {
    int64_t CODLEI = 0;
    std::optional<int64_t> ANOINI;
};
// The base law of module "LDO" or "PPA" that the planning files go by: when several are registered, the first
// registered one (lowest CODLEI), for every reader alike. Empty when the module has none. Reads through
// TDM.CdsLdo.
std::optional<LEI_BASE_PPA> LEI_BASE(TDM& dm, const std::string& modulo);

// The LDO's year within the PPA (the laws of LEI_BASE): "CAMPO" gives the column (ANO1..ANO4, "0000" without
// a PPA), "META" the goal column, "EXERC" the exercise, "LEI" the LDO's law; anything else gives "".
std::string CAMPO_ANO_PPA(TDM& dm, const std::string& oque);
