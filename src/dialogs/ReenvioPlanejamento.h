// The resend marks of the planning registers (programs, actions, laws and decrees): a register row is marked
// with REENVIO 'S' and TIPOREENVIO 'I' (inclusion) or 'A' (alteration); the Cadastro Planejamento resend
// sends the marked rows and no reader clears a mark. Each change is one statement that takes effect at once;
// every value taken from a row is bound.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/Funcoes.h"
#include "platform/data/DataSet.h"

class TDM;

// The registers, by index of the dialog's list.
enum CadastroReenvio : int { REENVIO_PROGRAMAS = 0, REENVIO_ACOES = 1, REENVIO_LEGISLACAO = 2 };
inline constexpr std::array<const char*, 3> CADASTROS_REENVIO = {"CADASTRO DE PROGRAMAS", "CADASTRO DE AÇÕES",
                                                                 "CADASTRO DE LEGISLAÇÃO"};

class ReenvioPlanejamento {
  public:
    explicit ReenvioPlanejamento(TDM& dm);

    // The marked rows of a register: programs used by the plan (PROGRAMA, NOME, STATUS), actions used by the
    // plan (PROJATIV, NOME, STATUS), every marked law (LEGISLACAO, ANO, TIPO, DTPUBL, DTVIGE, STATUS).
    data::DataSet cdsQuery;
    void Abre(int cadastro);
    // "Nenhum Registro Selecionado pra Reenvio", "1 Registro Selecionado para Reenvio", "N Registros ...".
    std::string TextoStatus() const;

    // The key of a row: the code, or for laws number, year and type.
    using Chave = std::vector<std::string>;
    // The key of the list's current row; empty when the list has no row or its key is blank.
    Chave ChaveAtual();

    void Marca(int cadastro, char status, const Chave& chave);
    // Every row of the register's table, also those the list does not show.
    void MarcaTodos(int cadastro, char status);
    void Desmarca(int cadastro, const Chave& chave);
    void DesmarcaTodos(int cadastro);

  private:
    TDM& dm_;
};
