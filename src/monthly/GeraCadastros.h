// The Cadastros Contábeis file of a monthly package: the registers that the month's accounting uses for the
// first time (application codes, bank accounts, creditors and generic inscriptions, commitment histories,
// agreements, contracts and the amendments of both), one record each under ListaCadastros, in eight sections.
//
// The normal file takes the month's registers; the resend file the registers the user marked for resending in
// the month (REENVIO), each with the operation of its mark (TIPOREENVIO). In the joint package both also
// carry, section by section after the own rows, the registers that the other entities delivered for the month
// (the ADP_CAD_* tables the entity-file loader fills).
//
// The file is written only at the end, after all eight sections: a cancel or a failure on the way leaves the
// file of an earlier run as it was.
#pragma once

#include <string>

#include "monthly/Construtores.h"

class GeraCadastros : public GeradorCadastros {
  public:
    // Builds and writes the file of the run's month; true when the file was written.
    bool cadastros(Mensais& m, bool reenvio) override;

    // The operation of a register sent in the normal file.
    static std::string TIPO_OPERACAO() { return "INCLUSAO"; }

    // The file's name in the output folder: package, exercise, month and the month's name.
    static std::string NOME_ARQUIVO(const Mensais& m, bool reenvio);
};
