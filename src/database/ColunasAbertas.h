// Columns whose type the accounting suite chooses for itself. The suite keeps, for instance, the journal's
// entry kind (CONDIA_TCE.IE) as a small integer in one installation and as a text of two characters in
// another, and its amounts as NUMERIC(15,2) or DOUBLE PRECISION with NULL on the side a line does not use.
// The statements that compare, group, order or sum such columns take their expressions from here, so that
// every form gives the same rows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/data/Database.h"

class ColunasAbertas {
  public:
    explicit ColunasAbertas(data::Database& db) : db_(db) {}

    // Forgets the forms read: the connection may now reach another database.
    void Esquece() { texto_.clear(); }

    // Whether the suite keeps the column as text (CHAR or VARCHAR). A column the database does not have
    // counts as a number: the statement that names it fails with the engine's own message.
    bool Texto(const std::string& tabela, const std::string& coluna);

    // A whole-number expression of the column at `referencia` (the column as the statement names it, "J.IE"):
    // the column itself when the suite keeps a number, so that its indexes still serve; for a text, its
    // digits read as a number, and NULL when the text is not a whole number (such a row then meets no
    // comparison and no group; the runs name such a journal line, see monthly/TiposIlegiveis.h). Text is
    // never compared as text: '4' would come after '31'.
    std::string INTEIRO(const std::string& tabela, const std::string& coluna, const std::string& referencia);

    // INTEIRO(...) = CAST(:parametro AS INTEGER): the column against a bound whole number ("03" or 3 alike),
    // so that the parameter never takes the column's type (a text of two characters would cut "2011").
    std::string IGUAL(const std::string& tabela, const std::string& coluna, const std::string& referencia,
                      const std::string& parametro);

    // The month and exercise of a working table's rows (its columns MES and EXERC, under the alias given,
    // "T." or none) against the bound month and exercise.
    std::string MES_EXERCICIO(const std::string& tabela, const std::string& alias, const std::string& mes,
                              const std::string& exercicio);

  private:
    data::Database& db_;
    std::map<std::string, bool> texto_;
};

// A line's amount as it is summed, whatever the suite keeps (NUMERIC or DOUBLE PRECISION): an exact decimal
// with four places, so that a year of double-precision lines adds up to the same cents as the NUMERIC column
// would, and lines with a third decimal add up to their exact sum.
std::string VALOR_SQL(const std::string& coluna);
// A sum of such amounts, rounded once to the cents.
std::string ARREDONDA_SQL(const std::string& soma);
// The sum of an amount column rounded to the cents, 0 when no row has a value (a line keeps NULL on the side
// it does not use).
std::string SOMA_SQL(const std::string& coluna);
