// The register of the municipal laws and decrees (LEGIS_AUDESP) that the planning files send, as the
// legislation editor ("Acerto de Legislação") changes it: the rows ordered by year and number, the checks of
// a row before it is written, and every change written at once in a transaction of its own. The resend marks
// of the table (REENVIO, TIPOREENVIO) are not this editor's: it neither shows nor changes them.
//
// The window puts cdslegis in insert or edit, writes the row's fields into it and calls Grava; Cancela drops
// the row being edited; Exclui deletes the current row and writes the deletion by itself.
#pragma once

#include <array>
#include <string>

#include "platform/data/DataSet.h"

class TDM;

// The two kinds of law, as TIPO stores them; readers take the first two characters ("03", "06").
inline constexpr std::array<const char*, 2> TIPOS_LEGISLACAO = {"03 - LEI", "06 - DECRETO"};

class CadastroLegislacao {
  public:
    explicit CadastroLegislacao(TDM& dm);

    // "select * from legis_audesp order by ano, numero"
    data::DataSet cdslegis;

    // Reads the register again (the window's show).
    void FormShow();
    // The first check the row being edited fails (in the order the user fills the row), or "" when it
    // passes: type, number (with at least one digit: the planning files write its digits), year (four
    // digits), publication and validity dates, description.
    std::string Verifica();
    // Checks the row being edited and writes it. A failed check shows its message and leaves the row in edit;
    // a write the database refuses is rolled back and shown as "Erro ao Gravar!!!" with the server's text
    // behind it, the change staying to be written again. True when the row was written (or nothing was in
    // edit).
    bool Grava();
    // Drops the row being edited (nothing is written).
    void Cancela();
    // Deletes the current row and writes the deletion; false (and "Erro ao Gravar!!!") when refused, the row
    // then shown again.
    bool Exclui();
    bool EmEdicao() const;
    TDM& DM() const { return dm_; }

    // "&Confirmar": the row being edited, or a change refused before, must be written before the window
    // closes (the caller reads the current row): false keeps it open.
    bool Confirma();
    // "Cancela&r" and the window's close box: drops the row being edited and any change refused before.
    void Descarta();

  private:
    bool Aplica();
    TDM& dm_;
    std::string erro_;
};
