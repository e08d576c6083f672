/*
 * Lists an entity's bank accounts and changes their reconciliation state in DESCON. FormShow must
 * run first: it builds the entity condition and its parameters, which the list and the later
 * updates share. Each update is written to the table and the list is then refreshed, so the next
 * command decides on the stored state. The commands for several accounts and the unlocking of one
 * go through Atualiza, which reports a failed update as a message and false, while ALTERNA_CONTA
 * lets its error reach the caller.
 */
#include "annual/ConfConcilia.h"

#include "database/TDM.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using fb::Value;

namespace {
std::string Trim(const std::string& s) {
    // Text made up of blanks and tabs has no first character to keep and gives an empty string;
    // past that test the last one is sure to exist. For " G " both positions are 1, so the length
    // is 1.
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}
}  // namespace

// cdsDescon is declared before dm_ and therefore built first, so it takes the connection from the
// parameter and not from the member.
ConfConcilia::ConfConcilia(TDM& dm) : cdsDescon("cdsDescon", &dm.Conexao), dm_(dm) {}

ConfConcilia::~ConfConcilia() = default;

void ConfConcilia::FormShow() {
    if (!dm_.QrCliente.Active()) dm_.QrCliente.Open();
    cdsDescon.Close();
    const bool grupo = !dm_.QrCliente.IsEmpty() && Trim(dm_.QrCliente["ADP_TIPOBALANC"].AsString()) == "G";
    const std::string e = Trim(ent);
    // A code that is not a number names no entity (NULL matches nothing).
    std::map<std::string, Value> entidade = {{"E", Value()}};
    // Eighteen digits stay below the limit of int64_t (about 9.22e18), so stoll cannot overflow
    // here. "12a" and "-3" fail the digit test and leave the NULL in place.
    if (!e.empty() && e.size() <= 18 && e.find_first_not_of("0123456789") == std::string::npos)
        entidade["E"] = static_cast<int64_t>(std::stoll(e));
    // The two branches bind different names; a COD or ENT from an earlier call must not remain
    // beside the new one.
    filtra_ugParametros.clear();
    if (grupo) {
        filtra_ug = " AND A.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :COD)";
        filtra_ugParametros["COD"] =
            dm_.Conexao.Scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :E", entidade);
    } else {
        filtra_ug = " AND A.EMPRESA = :ENT";
        filtra_ugParametros["ENT"] = entidade["E"];
    }
    // The OR alternatives are in parentheses so that the entity condition appended at the end
    // limits them all. The opening balance is rounded to cents: 0.004 counts as zero, 0.01 does
    // not.
    cdsDescon.SetCommandText(
        "SELECT A.* FROM DESCON A JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
        "WHERE A.BALCO NOT STARTING WITH '3111' "
        "AND (TRIM(B.TIPO) = '1' OR B.GERA_AUDESP = 'S' "
        "OR A.EMPRESA = (SELECT FIRST 1 C.EMPRESA FROM CADCLI C)) "
        "AND (EXISTS (SELECT 1 FROM CONDIA_TCE J WHERE J.CONTA = A.CONTA) "
        "OR EXISTS (SELECT 1 FROM CONDIA_TCE J WHERE J.CONTA_XML = A.CONTA_XML) "
        "OR ROUND(COALESCE(A.SALDOINICIAL, 0), 2) <> 0)" +
        filtra_ug + " ORDER BY A.BANCO, A.CONTA");
    cdsDescon.ClearParams();
    for (const auto& [k, v] : filtra_ugParametros) cdsDescon.SetParam(k, v);
    cdsDescon.Open();
}

void ConfConcilia::ALTERNA_CONTA() {
    if (!cdsDescon.Active() || cdsDescon.IsEmpty()) return;
    const std::string estado = Trim(cdsDescon["XML_CONCILIA"].AsString());
    if (estado == "G") return;
    // Works on a copy, so that C and E do not stay among the shared parameters that later
    // statements bind.
    std::map<std::string, Value> p = filtra_ugParametros;
    p["C"] = cdsDescon["CONTA"].AsValue();
    p["E"] = estado == "S" ? Value() : Value(std::string("S"));
    // Written at once, in a transaction of its own.
    dm_.Conexao.Execute("UPDATE DESCON A SET XML_CONCILIA = :E WHERE A.CONTA = :C" + filtra_ug, p);
    cdsDescon.Refresh();
}

bool ConfConcilia::Atualiza(const std::string& sql, std::map<std::string, Value> p, const char* erro,
                            bool primeira) {
    // The entity condition is appended as " AND ...", so sql must already have a WHERE clause and
    // use the alias A.
    for (const auto& [k, v] : filtra_ugParametros) p[k] = v;
    try {
        Gravacao g(dm_);
        dm_.Conexao.Execute(sql + filtra_ug, p);
        g.Conclui();
    } catch (const std::exception&) {
        // Leaving the try block has already destroyed g; a transaction still open is rolled back
        // here, and an error in doing so is dropped so that the message is still shown.
        try {
            if (dm_.Conexao.InTransaction()) dm_.Conexao.Rollback();
        } catch (...) {
        }
        dm_.UI().Plain(erro);
        return false;
    }
    cdsDescon.Refresh();
    if (primeira) cdsDescon.First();
    return true;
}

bool ConfConcilia::Confirma(const char* pergunta) {
    return dm_.UI().Box("Atenção", pergunta, ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::Yes;
}

bool ConfConcilia::SELECIONA_TODAS() {
    // The NULL test is needed because NULL <> 'G' is not true in SQL, and unselected accounts
    // would be skipped. Without the parentheses, the appended AND would bind to the NULL test
    // alone and the update would reach other entities.
    return Atualiza(
        "UPDATE DESCON A SET XML_CONCILIA = 'S' WHERE (A.XML_CONCILIA <> 'G' OR A.XML_CONCILIA IS NULL)", {},
        "Erro ao selecionar as Contas!!!!", true);
}

bool ConfConcilia::DESMARCA_TODAS() {
    return Atualiza(
        "UPDATE DESCON A SET XML_CONCILIA = NULL WHERE (A.XML_CONCILIA <> 'G' OR A.XML_CONCILIA IS NULL)", {},
        "Erro ao selecionar as Contas!!!!", true);
}

bool ConfConcilia::DESBLOQUEIA_CONTA() {
    if (!cdsDescon.Active() || cdsDescon.IsEmpty()) return false;
    if (!Confirma("Deseja realmente desbloquear a conta para nova geração do XML?")) return false;
    // There is no test of the state, so an account marked 'S' is emptied just like a delivered
    // one.
    return Atualiza("UPDATE DESCON A SET XML_CONCILIA = NULL WHERE A.CONTA = :C",
                    {{"C", cdsDescon["CONTA"].AsValue()}}, "Erro ao Desbloquear!!!!", false);
}

bool ConfConcilia::DESBLOQUEIA_TODAS() {
    if (!Confirma("Deseja realmente desbloquear todas as contas para nova geração do XML?")) return false;
    // Pending 'S' selections are cleared together with the delivered marks, so accounts for the
    // next file must be selected again.
    return Atualiza("UPDATE DESCON A SET XML_CONCILIA = NULL WHERE A.BALCO NOT STARTING WITH '3111'", {},
                    "Erro ao Desbloquear!!!!", true);
}

bool ConfConcilia::LOCALIZA(const std::string& conta) {
    // A closed list is not searched and gives the same message as an account that is not found.
    if (cdsDescon.Active() && cdsDescon.Locate("CONTA", {conta})) return true;
    dm_.UI().Plain("Conta não localizada!!!");
    return false;
}
