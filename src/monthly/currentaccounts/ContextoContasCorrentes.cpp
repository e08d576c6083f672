/*
 * Gives the kinds of a run their common ground: exact amounts, journal conditions, code mapping,
 * and the checks that compare the journal with the accounting modules. Both mappers work on a
 * chart that Plano loads on first use and the context then keeps, so later lookups cost no query.
 * A code is tried as it stands and then widened level by level towards its ancestors.
 * CORRIGE_CODRE runs the journal's stored codes through the revenue mapper and writes back those
 * that changed. The checks put their findings in the log and answer false, leaving the caller to
 * decide whether to go on.
 */
#include "monthly/currentaccounts/ContextoContasCorrentes.h"

#include <cstdio>
#include <set>
#include <vector>

#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "monthly/Mensais.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using fb::Value;

namespace {

// Strips spaces and tabs at both ends; a text of nothing else comes back empty, which the callers
// use as their test for "not filled in".
std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// "#,##0.00": thousands separated by ",", two decimals after ".".
std::string Milhares(Moeda v) {
    // Rounding comes before the sign is read, so -0.0049 becomes 0 and prints as "0.00", without a
    // minus.
    fb::Decimal c = v.Centavos();
    bool negativo = c.units < 0;
    // The negation is done in unsigned arithmetic, where even the smallest 64-bit value has a
    // defined result.
    uint64_t u = negativo ? 0 - static_cast<uint64_t>(c.units) : static_cast<uint64_t>(c.units);
    std::string inteiro = std::to_string(u / 100);
    // Commas go in from the right, so the positions still to come do not shift: "1234567" becomes
    // "1234,567" at 4 and "1,234,567" at 1.
    for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(static_cast<size_t>(i), ",");
    std::string r = inteiro + "." + Dois(static_cast<int>(u % 100));
    return negativo && u != 0 ? "-" + r : r;
}

const std::string kTraco71(71, '-');

}  // namespace

// ----------------------------------------------------------------------------------------------------------
// Amounts, dates and conditions

Moeda Moeda::De(const Value& v) {
    if (fb::IsNull(v)) return {};
    return {data::ToDecimal(v, 4).units};
}

std::string Moeda::Texto() const { return FORMATA_VALOR_XML(fb::Decimal{dezmilesimos, 4}); }

std::string TEXTO_DATA_SQL(const fb::Date& d) {
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.year, d.month, d.day);
    return b;
}

fb::Date DIA_SEGUINTE(const fb::Date& d) { return d.AddDays(1); }

// A value already in the map under the same name is overwritten, so two conditions used in one
// statement must agree on the values of the names they share.
void PARAMETROS_CONDICAO(const CONDICAO_SQL& c, std::map<std::string, Value>& p) {
    for (const auto& [nome, valor] : c.parametros) p[nome] = valor;
}

// The texts are joined as they are, so each condition has to bring its own leading " AND ". Values
// of a come before those of b, and for a repeated name the one from b wins once
// PARAMETROS_CONDICAO puts them in a map.
CONDICAO_SQL operator+(const CONDICAO_SQL& a, const CONDICAO_SQL& b) {
    CONDICAO_SQL r = a;
    r.texto += b.texto;
    r.parametros.insert(r.parametros.end(), b.parametros.begin(), b.parametros.end());
    return r;
}

// ----------------------------------------------------------------------------------------------------------
// The context

ContextoContasCorrentes::ContextoContasCorrentes(Mensais& run)
    : m(run), dm(run.DM()), log(run.Log()), mes(run.Mes()), MM(run.MM()) {}

// Whatever RETORNA_ENTIDADE answers is kept under the code exactly as given, so the same entity is
// not looked up twice by one context.
int ContextoContasCorrentes::ENTIDADE_AUDESP(const std::string& ug) {
    auto it = entidades_.find(ug);
    if (it != entidades_.end()) return it->second;
    int codigo = m.RETORNA_ENTIDADE(ug);
    entidades_.emplace(ug, codigo);
    return codigo;
}

bool ContextoContasCorrentes::CANCELA() const { return log.CANCELA(); }

void ContextoContasCorrentes::SALVA(const std::string&, Moeda, Moeda, Moeda, Moeda) {}

std::string ContextoContasCorrentes::NATUREZA_SALDO_CC(const std::string& conta, Moeda valor) {
    if (valor.dezmilesimos < 0) return "C";
    if (valor.dezmilesimos > 0) return "D";
    // With a zero balance the first digit decides: "192410101" gives "D", an account beginning
    // with "2" gives "C". An empty account counts as class 1, and a first character that is no
    // digit also gives "D".
    char c = conta.empty() ? '1' : conta[0];
    if (c < '0' || c > '9') return "D";
    return (c - '0') % 2 == 1 ? "D" : "C";
}

Moeda ContextoContasCorrentes::VALOR_ABSOLUTO_CC(Moeda valor) {
    return valor.dezmilesimos < 0 ? Moeda{-valor.dezmilesimos} : valor;
}

void ContextoContasCorrentes::ZERA_MOVIMENTO_ANTERIOR() {
    if (mes >= 2 && mes <= 13) {
        MOV_CREDITO = {};
        MOV_DEBITO = {};
    }
}

// ----------------------------------------------------------------------------------------------------------
// The code mappers

const std::unordered_map<std::string, std::string>& ContextoContasCorrentes::Plano(bool receita) {
    // Flag and map are picked by the same argument and must stay paired, since the flag tells
    // whether that very map is filled.
    bool& lido = receita ? receitasLidas_ : despesasLidas_;
    auto& plano = receita ? receitas_ : despesas_;
    if (lido) return plano;
    // Read fresh once per run: a chart changed between two runs is seen by the second.
    data::DataSet& ds = receita ? dm.QrBalcoRec : dm.QrBalcoDes;
    ds.Close();
    ds.Open();
    data::Field& balco = ds["BALCO"];
    data::Field& tipo = ds["TIPO"];
    // Keys and types are trimmed here because the lookups compare whole strings. When an account
    // appears twice, emplace keeps the first row.
    for (ds.First(); !ds.Eof(); ds.Next()) plano.emplace(Apara(balco.AsString()), Apara(tipo.AsString()));
    // Set after the loop, so a load that fails with an exception is tried again by the next call
    // instead of leaving a partial chart in use.
    lido = true;
    return plano;
}

// Widens K towards its ancestors (characters 9 down to 3 set to "0") until a key of the chart is found; the
// first one found decides. A key shorter than nine characters is a code whose lower levels are zero.
bool ContextoContasCorrentes::Mapeia(bool receita, std::string& K) {
    // K itself is not looked up here, because the first step already zeroes its ninth character;
    // callers test the exact code first. "411125011" is tried as "411125010", "411125000",
    // "411120000" and so on up to "410000000". K is changed in place, and holds the account found
    // or, on failure, the widest form tried.
    const auto& plano = Plano(receita);
    if (K.size() < 9) K.append(9 - K.size(), '0');
    for (size_t p = 9; p >= 3; --p) {
        K[p - 1] = '0';
        auto it = plano.find(K);
        // A synthetic account (TIPO "S") ends the search with false, even if a wider ancestor
        // would have been acceptable.
        if (it != plano.end()) return it->second != "S";
    }
    return false;
}

bool ContextoContasCorrentes::DEVOLVE_CODRE(std::string& X) {
    // Separators go first, then the cut to eight, so "1112.50.01" gives "11125001" and the chart
    // key "411125001".
    std::string digitos = SO_NUMEROS(X).substr(0, 8);
    std::string K = "4" + digitos;
    if (K.size() < 9) K.append(9 - K.size(), '0');
    // A code of the chart is its own classification, whatever its kind of account.
    if (Plano(true).count(K) || Mapeia(true, K)) {
        // Drops the leading "4" again. After Mapeia, K is the ancestor that was found, so X may be
        // wider than the code passed in.
        X = K.substr(1, 8);
        return true;
    }
    // The digits are neither padded nor widened here, so a short code stays short: "11.12" comes
    // back as "1112".
    X = digitos;
    log.Imagem(IMAGEM_ERRO);
    return false;
}

bool ContextoContasCorrentes::DEVOLVE_CATEC(std::string& X) {
    std::string K = X;
    if (K.size() < 9) K.append(9 - K.size(), '0');
    const auto& plano = Plano(false);
    auto it = plano.find(K);
    bool ok;
    // An exact match settles the answer either way: a synthetic account fails at once and its
    // ancestors are not tried.
    if (it != plano.end()) ok = it->second != "S";
    // The code of the expenses without classification is placed only by an account of its own.
    else if (K == "399999999")
        ok = false;
    else
        ok = Mapeia(false, K);
    if (ok) {
        X = K.substr(1, 8);
        return true;
    }
    log.Imagem(IMAGEM_ERRO);
    return false;
}

// ----------------------------------------------------------------------------------------------------------
// The cross-checks

bool ContextoContasCorrentes::Confere(bool receita) {
    // Without a selected entity there is no EMP to compare by, so the check passes without running
    // a query.
    if (Apara(m.EMPRESA_SELECIONADA).empty()) return true;
    // The period is half open, from INI up to but not including the day after DATA_FINAL, so
    // entries with a time on the last day are counted.
    std::map<std::string, Value> p = {{"INI", DATA_INICIAL},
                                      {"FIM", DIA_SEGUINTE(DATA_FINAL)},
                                      {"EMP", data::ToInteger(Value(Apara(m.EMPRESA_SELECIONADA)))}};
    Value modulo, diario;
    if (receita) {
        modulo = dm.Conexao.Scalar(
            "SELECT " + SOMA_SQL("R.VAREC") + " FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE R.DTLAN >= :INI AND "
            "R.DTLAN < :FIM AND D.EXTRA = 'N' AND D.EMPRESA = :EMP",
            p);
        // Revenue accounts grow by credit, hence credits less debits, so that a reversal in the
        // journal lowers the total.
        diario = dm.Conexao.Scalar(
            "SELECT " + SOMA_SQL("CREDI") + " - " + SOMA_SQL("DEBIT") +
                " FROM CONDIA_TCE WHERE DATAE >= :INI AND DATAE < :FIM AND BALCO LIKE '4%' AND " +
                dm.Colunas.INTEIRO("CONDIA_TCE", "IE", "IE") + " < 32 AND UG = :EMP",
            p);
    } else {
        // REFORCO needs its own NULL test: in SQL, NULL <> 'S' is not true, and rows with the
        // field unfilled would drop out of the sum.
        modulo = dm.Conexao.Scalar(
            "SELECT " + SOMA_SQL("P.VADEM") + " FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE P.DATAE >= :INI AND "
            "P.DATAE < :FIM AND D.EXTRA = 'N' AND D.EMPRESA = :EMP AND P.TPEM IN ('OR', 'GL', 'ES', 'AD') "
            "AND "
            "P.VADEM > 0 AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL)",
            p);
        // Here the sides are swapped against the revenue query, because commitments are entered as
        // debits on the accounts beginning with 192410101.
        diario = dm.Conexao.Scalar(
            "SELECT " + SOMA_SQL("DEBIT") + " - " + SOMA_SQL("CREDI") +
                " FROM CONDIA_TCE WHERE DATAE >= :INI AND DATAE < :FIM AND BALCO LIKE '192410101%' AND " +
                dm.Colunas.INTEIRO("CONDIA_TCE", "IE", "IE") + " < 32 AND UG = :EMP",
            p);
    }
    // A NULL sum becomes 0, so a period without entries on either side agrees. The comparison is
    // made in cents, and a difference that rounding removes is not reported.
    Moeda M = Moeda::De(modulo), J = Moeda::De(diario);
    if (M.Centavos() == J.Centavos()) return true;
    if (receita) {
        log.Erro("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão. ");
        log.Erro("Efetue novamente no diário razão os lançamentos de rotina do periodo ! ");
        log.Erro("-----------------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------------");
    } else {
        log.Erro(
            "Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário "
            "Razão. ");
        log.Erro("Efetue novamente no diário razão os lançamentos de rotina do periodo ! ");
        log.Erro("");
        log.Erro("-----------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------------");
    }
    log.Erro("MODULO CONTAS        =" + Milhares(M));
    log.Erro("MÓDULO DIÁRIO-AUDESP =" + Milhares(J));
    log.Erro(kTraco71);
    return false;
}

bool ContextoContasCorrentes::CONFERE_RECEITAS_DIARIO() { return Confere(true); }
bool ContextoContasCorrentes::CONFERE_DESPESAS_DIARIO() { return Confere(false); }

bool ContextoContasCorrentes::VERIFICA_ROTINA_DIARIO() {
    // Closed and opened again so that a lock date changed since the last read is seen.
    dm.CdsCliente.Close();
    dm.CdsCliente.Open();
    // The closing months 13 and 14 have no calendar end to compare with, so they pass here.
    if (mes < 1 || mes > 12) return true;
    int ano = static_cast<int>(data::ToInteger(Value(Apara(MEXER))));
    fb::Date fim{ano, mes, ULTIMO_DIA_MES(mes, ano)};
    std::string texto = Dois(fim.day) + "/" + Dois(fim.month) + "/" + std::to_string(ano);
    data::Field* trava = dm.CdsCliente.IsEmpty() ? nullptr : &dm.CdsCliente["TRAVA"];
    // The lock date must reach the month's last day: for March, 30/03 is refused while 31/03 or
    // later passes. No client row, or an empty TRAVA, counts as not posted.
    if (trava && !trava->IsNull() && !(trava->AsDate() < fim)) return true;
    log.Erro("--------LANÇAMENTOS DO DIÁRIO-AUDESP ESTÃO DESATUALIZADOS-------------");
    log.Erro("  QUANDO É MOSTRADO ALGUM ERRO NO LOG E FOR FEITA ALGUMA CORREÇÃO OU ");
    log.Erro("LANÇAMENTO NO CONTAS QUE POSSA INTERFERIR NOS LANÇAMENTOS DO DIÁRIO É ");
    log.Erro("NECESSÁRIO EFETUAR O LANÇAMENTO DE ROTINA NOVAMENTE!!!");
    log.Erro("  ENTRE NO MÓDULO DIÁRIO-AUDESP E EFETUE OS LANÇAMENTOS DE ROTINA NOVAMENTE");
    log.Erro("PELO MENOS ATÉ O DIA " + texto);
    log.Erro(kTraco71);
    dm.UI().Box("Atenção",
                "XML não pode ser Gerado! Efetue o lançamento de Rotina do diário pelo menos até o dia " +
                    texto + "!",
                ui::Icon::Warning);
    return false;
}

// ----------------------------------------------------------------------------------------------------------
// The journal's revenue codes

void ContextoContasCorrentes::CORRIGE_CODRE() {
    data::DataSet& q = dm.qrAtualiza;
    if (!CODRES_DO_DIARIO) {
        q.Close();
        q.ClearParams();
        q.SetCommandText(
            "SELECT DISTINCT CODRE FROM CONDIA_TCE A WHERE CODRE NOT LIKE '9%' AND CODRE IS NOT NULL");
        q.Open();
        std::vector<std::string> codigos;
        // The codes are copied out and the dataset closed before anything is updated, so the
        // rewrite does not run under an open read of the same table.
        for (q.First(); !q.Eof(); q.Next()) codigos.push_back(q["CODRE"].AsString());
        q.Close();
        CODRES_DO_DIARIO = std::move(codigos);
    }
    std::vector<std::pair<std::string, std::string>> trocas;  // stored code, mapped code
    bool vazio = false;
    for (const std::string& guardado : *CODRES_DO_DIARIO) {
        // Blank codes cannot be mapped. They are left as stored, and their accounts are looked up
        // at the end for the user's message.
        if (Apara(guardado).empty()) {
            vazio = true;
            continue;
        }
        std::string C = guardado;
        DEVOLVE_CODRE(C);  // a code it cannot place comes back as its first eight digits
        // Compared with the stored text untrimmed, so separators or padding alone are enough for a
        // rewrite: "1112.50.01" is replaced by "11125001".
        if (C != guardado) trocas.emplace_back(guardado, C);
    }
    CODRES_DO_DIARIO.reset();  // read again by a later call: the codes were rewritten
    if (!trocas.empty()) {
        // What the journal's codes look like after the rewrite is not known here.
        SEM_CODIGOS_SEPARADOS = false;
        // One bracket for all the codes: the journal is never seen half rewritten, and a failure leaves it
        // (and its lock) as it was.
        m.ALTERA_DIARIO([&] {
            // The order of the updates does not matter, because a mapped code maps to itself: what
            // one update writes is not changed again by another.
            for (const auto& [antigo, novo] : trocas)
                dm.Conexao.Execute("UPDATE CONDIA_TCE SET CODRE = :N WHERE CODRE = :A",
                                   {{"N", novo}, {"A", antigo}});
        });
    }
    if (!vazio) return;
    q.SetCommandText(
        "SELECT DISTINCT BALCO FROM CONDIA_TCE A WHERE CODRE NOT LIKE '9%' AND CODRE IS NOT NULL AND "
        "TRIM(CODRE) = '' ORDER BY BALCO");
    q.Open();
    std::vector<std::string> contas;
    // The accounts are collected before the first message, so no query stays open while the user
    // reads the boxes.
    for (q.First(); !q.Eof(); q.Next()) contas.push_back(Apara(q["BALCO"].AsString()));
    q.Close();
    for (const std::string& conta : contas)
        dm.UI().Box("Atenção",
                    "O Código de receita na abertura não foi informado para a conta " + conta +
                        "! Entre no Diário-Audesp lançamento inicial manutenção e altere essa conta "
                        "informando o código de receita!",
                    ui::Icon::Warning);
}
