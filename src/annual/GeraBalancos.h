// The balances file of the exercise ("BALANÇOS"): one header and, per reported entity, the totals of the
// budget balance, the financial balance, the patrimonial balance and the statement of patrimonial variations,
// each summed from the journal by account prefixes and entry kinds.
#pragma once

#include <string>

#include "annual/Anuais.h"

class GeraBalancos {
  public:
    explicit GeraBalancos(Anuais& a);

    // Writes the file "AUDESP_BALANCO_<package>_<year>.XML" in the run's output folder. Without a closing
    // entry on 31 December, or when a statement cannot be read, no file is written and any earlier one stays.
    FimGerador GERA_BALANCOS();

    static std::string NOME_ARQUIVO(const std::string& pacote, int ano);

  private:
    Anuais& a_;
};

// An amount as the log shows it: thousands separated by ",", two decimals after ".", a leading "-" when
// negative ("#,0.00;-#,0.00").
std::string FORMATA_VALOR_LOG(const fb::Decimal& valor);
