// The work of the configuration window: the values it keeps in AUDESP.INI per client and exercise, the
// municipality list, and the flag that lets an entity be generated alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TDM;

struct ValoresConfiguracao {
    std::string rzcaminho;       // output folder of the exercise
    std::string Rzcaminhofile;   // folder of the test collector
    std::string Rzcaminhofile2;  // folder of the production collector
    std::string SIAFI_CODIGO;    // the whole chosen line of the municipality list
    int SIAFI_ITEM = -1;         // its index, -1 when none
};

class ConfiguracaoAudesp {
public:
    explicit ConfiguracaoAudesp(TDM& dm);

    std::string ArquivoIni() const;
    // Reads the values (a first use for the client gets the exercise's data folder, written at once) and
    // reopens the entity and unit sets.
    ValoresConfiguracao FormShow();
    // Writes every value; the output folder gets its closing separator.
    void FormClose(ValoresConfiguracao v);

    // The caption of the entity pop-up item for an entity, or nothing when the menu must not open (the
    // client's own entity).
    std::optional<std::string> PopupMenu1Popup(int empresa, const std::string& geraAudesp);
    // Switches TABEMPRESA.GERA_AUDESP of the entity and refreshes the entity set.
    void POPACAOClick(int empresa, const std::string& geraAudesp);

    // The address of the court's workbook download (AUDESP.INI [INSTALACAO] PLANILHA_AUDESP, the setting the
    // export window reads too).
    std::string ENDERECO_PLANILHA() const;

    // The municipalities of the state, one line of 33 characters each: name padded to 29, then the code.
    static const std::vector<std::string>& MUNICIPIOS();

private:
    TDM& dm_;
};
