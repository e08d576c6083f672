/*
 * Edits and deletes rows of one dataset and sends each change to the database in its own Gravacao.
 * A row passes from edit state through Verifica and Post into the pending changes, and Aplica
 * writes these. A refused write leaves the change pending, so Confirma and Descarta look at both
 * the edit state and the change count. The error text travels through erro_, filled by the
 * dataset's callback while Aplica runs.
 */
#include "dialogs/CadastroLegislacao.h"

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

CadastroLegislacao::CadastroLegislacao(TDM& dm) : cdslegis("cdslegis", &dm.Conexao), dm_(dm) {
    cdslegis.SetCommandText("select * from legis_audesp order by ano, numero");
    cdslegis.SetUpdateTable("LEGIS_AUDESP");
    // Keeps the first error of a write; later ones do not replace it. Aplica empties the field
    // beforehand, or an old text would hide the new one.
    cdslegis.OnUpdateError = [this](data::DataSet&, const data::UpdateError& e) {
        if (erro_.empty()) erro_ = e.message;
    };
}

void CadastroLegislacao::FormShow() {
    cdslegis.Close();
    cdslegis.Open();
}

bool CadastroLegislacao::EmEdicao() const {
    return cdslegis.GetState() == data::State::Edit || cdslegis.GetState() == data::State::Insert;
}

std::string CadastroLegislacao::Verifica() {
    if (data::Trim(cdslegis["TIPO"].AsString()).empty()) return "Tipo da Legislação deve ser informado!!!";
    const std::string numero = cdslegis["NUMERO"].AsString();
    if (data::Trim(numero).empty()) return "Número da Legislação deve ser informado!!!";
    // Only the part before the slash counts: "123/2015" leaves "123", while "/2015" leaves nothing
    // and is refused. Without a slash the whole text is examined.
    if (SO_NUMEROS(numero.substr(0, numero.find('/'))).empty())
        return "Número da Legislação deve conter algarismos!!!";
    const std::string ano = cdslegis["ANO"].AsString();
    if (data::Trim(ano).empty()) return "Ano da Legislação deve ser informado!!!";
    // The length is that of the untrimmed text, so "2015" followed by a space has five characters
    // and fails.
    if (ano.size() != 4 || !E_NUMERICO(ano)) return "Ano da Legislação digitado inválido!!!";
    if (cdslegis["DTPUBL"].IsNull()) return "Data de Publicação deve ser informado!!!";
    if (cdslegis["DTVIGE"].IsNull()) return "Data de Vigência deve ser informado!!!";
    if (data::Trim(cdslegis["DESCRICAO"].AsString()).empty()) return "Descrição deve ser informado!!!";
    return {};
}

bool CadastroLegislacao::Aplica() {
    erro_.clear();
    Gravacao g(dm_);
    g.Aplica(cdslegis);
    if (g.Conclui()) return true;
    ui::Message m{ui::Kind::Plain, "", "Erro ao Gravar!!!", ui::Icon::None, ui::Ok, ui::Ok, erro_};
    dm_.UI().Show(m);
    return false;
}

bool CadastroLegislacao::Grava() {
    if (!EmEdicao()) return true;
    const std::string falta = Verifica();
    if (!falta.empty()) {
        dm_.UI().Plain(falta);
        return false;
    }
    // Posted only after the checks, so a failed check leaves the row in edit. If the write is then
    // refused, the row is no longer in edit and counts as a pending change.
    cdslegis.Post();
    return Aplica();
}

void CadastroLegislacao::Cancela() {
    if (EmEdicao()) cdslegis.Cancel();
}

bool CadastroLegislacao::Exclui() {
    Cancela();
    if (!cdslegis.Active() || cdslegis.IsEmpty()) return true;
    cdslegis.Delete();
    if (Aplica()) return true;
    // The row stays in the register: it is read again, and nothing refused is left to go with a later change.
    cdslegis.CancelUpdates();
    FormShow();
    return false;
}

bool CadastroLegislacao::Confirma() {
    if (EmEdicao()) return Grava();
    // Reached when no row is in edit: a change posted earlier but refused by the database is tried
    // again.
    if (cdslegis.Active() && cdslegis.ChangeCount() > 0) return Aplica();
    return true;
}

void CadastroLegislacao::Descarta() {
    Cancela();
    if (cdslegis.Active()) cdslegis.CancelUpdates();
}
