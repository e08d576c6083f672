// What the entity-file loader stores of each record of another entity's file: the nine registers of a
// Cadastros Contábeis file, the trial-balance row of a Contas Contábeis file and the 34 current-account kinds
// of a Contas Correntes file. Each kind is a table of rows (element, parent, column, how the value is
// stored), tried on every element of the record; the loader (CarregaXml) walks the record and applies them.
//
// Element names are written as the court's files prefix them, upper-cased: "GEN:NUMERO" is Numero of the
// generic namespace, "AUX:NUMERO" Numero of the auxiliary one, "NUMERO" Numero of the document's own
// namespace. The file's prefixes do not matter: an element is known by its namespace and local name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fb/Value.h"

namespace carga {

// How a value reaches its column.
enum class Guarda {
    Valor,             // the element's text as read (NULL when empty); the column's own type converts it
    Montante,          // AJUSTA_VALOR, then read as an exact decimal whatever the decimal separator
    Corte255,          // the first 255 characters
    Corte18,           // the first 18 characters
    InteiroSoDigitos,  // an integer when every character is a digit, otherwise the text as read
    Aplicacao,         // RETORNA_APLICACAO
    MesDoisDigitos,    // a number written with at least two digits ("3" gives "03")
    Programa,          // as read; in previous-exercise mode a number written with at least four digits
    Empenho,           // InteiroSoDigitos; as read in previous-exercise mode
    ContratoCC,        // the contract number of the current accounts (kind 25)
    ConvenioCC,        // the agreement number of kind 22: a 32-bit integer; as read in previous-exercise mode
    Fixo,              // the row's literal
    NatInicial,        // the trial balance's initial nature (kept for the sign of the balance)
    NatFinal,          // the trial balance's final nature
};

// One row of a kind's map.
//  elemento: the element's name as above; "@" takes every attribute of any element of the record; "@=Nome"
//            every attribute of an element whose name is exactly Nome (letter case included).
//  pais:     "" any parent; "A|B" a parent named A or B; "!A" a parent not named A; "=Nome" a parent named
//            exactly Nome (letter case included).
struct LinhaMapa {
    const char* elemento;
    const char* pais;
    const char* coluna;
    Guarda guarda = Guarda::Valor;
    const char* fixo = nullptr;
};

enum class Familia { Cadastros, Balancete, ContasCorrentes };

struct MapaRegistro {
    Familia familia;
    int tipo;              // the current-account kind (1 to 35, no 13); 0 for the others
    std::string elemento;  // the record element, upper case (without the "_14" of the final closing)
    std::string tabela;
    std::string passo;         // the wait window's step text
    bool soTexto;              // name rows apply only to elements whose content is exactly one text
    bool entidadeDoDescritor;  // the walk writes ENTIDADE_AUDESP from the file's header
    std::vector<LinhaMapa> linhas;
};

// The nine registers in the order the delete goes through them.
const std::vector<MapaRegistro>& MAPAS_CADASTROS();
const MapaRegistro& MAPA_BALANCETE();
// The 34 current-account kinds in kind order.
const std::vector<MapaRegistro>& MAPAS_CONTAS_CORRENTES();

// The map of a register record or a current-account record by the element's upper-case local name
// ("_14" already removed); nullptr when the name is not one of them.
const MapaRegistro* MAPA_CADASTRO(std::string_view elemento);
const MapaRegistro* MAPA_CONTA_CORRENTE(std::string_view elemento);

// An amount text prepared for its column: blanks and control characters around it removed; in
// previous-exercise mode every "." becomes ",".
std::string AJUSTA_VALOR(const std::string& texto, bool anoAnterior);

// An application code in its six-character form: 110.001 and 1100001 give 110001, 11001 gives 110001, 110
// gives 110000, a code of six or of more than seven characters stays as it is, a blank code gives "".
// data::ConversionError when a part that must be a number is not one.
std::string RETORNA_APLICACAO(const std::string& CODIGO);

// An amount read exactly: an optional sign, digits, and at most one decimal separator ("." or ","), nothing
// else (no thousands separators, no exponent). data::ConversionError otherwise.
fb::Decimal VALOR_EXATO(const std::string& texto);

// The first n characters of a UTF-8 text.
std::string PRIMEIROS_CARACTERES(const std::string& texto, size_t n);

}  // namespace carga
