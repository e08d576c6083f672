/*
 * Fills the registers of the synthetic exercise in two phases. COLUNAS_CADASTROS first extends the
 * shared column tables, so that journal and commitment rows carry codes, contracts and agreements
 * as they are inserted; GERA_CADASTROS later writes the register rows those codes point to. No
 * list of used codes passes between the phases: both derive them from a sequence number, mostly
 * through the same small helpers, so changing a formula or a divisor in one phase breaks the match
 * with the other. The second phase also updates bank accounts and suppliers, which must already be
 * in the database.
 */
#include "CadastrosSinteticos.h"

#include <algorithm>
#include <string>

#include "fixtures/FixtureDb.h"

namespace bench {

namespace {

// Left-pads with zeros, so 7 at width 3 gives "007". A number already as wide comes back whole;
// the comparison also keeps the unsigned subtraction from wrapping.
std::string Zeros(int n, int largura) {
    std::string s = std::to_string(n);
    return std::string(largura > static_cast<int>(s.size()) ? largura - s.size() : 0, '0') + s;
}

// The first column registered under a name wins, so calling COLUNAS_CADASTROS again adds nothing.
// Names are compared as text, not as pointers.
template <typename Linha>
void Acrescenta(std::vector<Coluna<Linha>>& colunas, Coluna<Linha> c) {
    for (const Coluna<Linha>& existente : colunas)
        if (std::string(existente.nome) == c.nome) return;
    colunas.push_back(std::move(c));
}

// The application codes the journal uses: groups that may be split, twelve more codes each month.
const char* GRUPOS[] = {"100", "200", "300"};
// Must cover the highest journal index: December reaches 12 * 12 - 1 = 143, which is code "048" of
// its group.
const int CODIGOS_POR_GRUPO = 50;
// Grupo and Codigo split one index into a unique pair: index 4 gives group "200" and code "002".
// Both must receive the same index.
std::string Grupo(int indice) { return GRUPOS[indice % 3]; }
std::string Codigo(int indice) { return Zeros(1 + indice / 3, 3); }

// A contract for every fourth commitment, twenty commitments a contract; an agreement for every tenth, a
// hundred commitments an agreement.
bool ComContrato(int empenho) { return empenho >= 0 && empenho % 4 == 0; }
// Within each run of twenty, the five multiples of four share a number: commitments 40, 44, 48, 52
// and 56 of 2024 all give "0003/24".
std::string Contrato(int empenho, int ano) {
    return Zeros(1 + empenho / 20, 4) + "/" + std::to_string(ano % 100);
}
// These commitments are odd and those with a contract are even, so none has both.
bool ComConvenio(int empenho) { return empenho % 10 == 1; }

// The bank accounts' numbers, as the generator gives them (the n-th bank account of the chart is 10000 + n).
fb::Value ContaDoBanco(const std::string& balco) {
    // Other accounts get an empty value. For a bank account the last two digits count from 01, so
    // 111110203 gives "10002", the number its DESCON row holds.
    if (balco.rfind("1111102", 0) != 0) return fb::Value();
    return std::to_string(10000 + std::stoi(balco.substr(7, 2)) - 1);
}

// Runs one statement in a transaction of its own, committed at once, so later steps see its
// result.
void Executa(fb::Attachment& att, const std::string& sql, const std::vector<fb::Value>& valores = {}) {
    fb::Transaction t = att.Start();
    fb::Statement st = att.Prepare(t, sql);
    if (!valores.empty()) st.BindAll(valores);
    st.Execute(t);
    t.Commit();
}

}  // namespace

void COLUNAS_CADASTROS() {
    // A reference, because the columns must land in the shared table that the inserts build their
    // SQL from.
    auto& diario = COLUNAS_DIARIO();
    Acrescenta(diario, {"VINGRUPO", [](const Lancamento& l) {
                            // The month widens the range: sequence 30 has index 15 % 12 = 3 in
                            // January (100.002) but 15 % 24 = 15 in February (100.006), a code
                            // January can't reach.
                            int i = (l.sequencia / 2) % (12 * l.data.month);
                            return fb::Value(Grupo(i));
                        }});
    Acrescenta(diario, {"VINCODIGO", [](const Lancamento& l) {
                            // Same index as VINGRUPO above; a different one could form a pair with
                            // no row in VINCODIGO.
                            int i = (l.sequencia / 2) % (12 * l.data.month);
                            return fb::Value(Codigo(i));
                        }});
    Acrescenta(diario, {"CONTA", [](const Lancamento& l) { return ContaDoBanco(l.balco); }});
    // The supplier of a commitment's entry: ten commitments a supplier, in the order of the year.
    Acrescenta(diario, {"CODIF", [](const Lancamento& l) {
                            return l.empenho >= 0 ? fb::Value(int64_t(1 + l.empenho / 10)) : fb::Value();
                        }});
    Acrescenta(diario, {"CONTRATO", [](const Lancamento& l) {
                            return ComContrato(l.empenho) ? fb::Value(Contrato(l.empenho, l.data.year))
                                                          : fb::Value();
                        }});
    auto& empenhos = COLUNAS_EMPENHO();
    Acrescenta(empenhos, {"CONTRATO", [](const Empenho& e) {
                              return ComContrato(e.sequencia) ? fb::Value(Contrato(e.sequencia, e.data.year))
                                                              : fb::Value();
                          }});
    // Commitments 1, 11, up to 91 name agreement 1, and 101 starts agreement 2; the number is the
    // CONVENIO key written by GERA_CADASTROS.
    Acrescenta(empenhos, {"CONVENIO", [](const Empenho& e) {
                              return ComConvenio(e.sequencia) ? fb::Value(int64_t(1 + e.sequencia / 100))
                                                              : fb::Value();
                          }});
    Acrescenta(empenhos, {"PRODU", [](const Empenho& e) {
                              return fb::Value("AQUISIÇÃO DE MATERIAL E SERVIÇOS CONFORME PROCESSO " +
                                               std::to_string(e.sequencia));
                          }});
}

// Each block commits separately, so a failure midway leaves the earlier registers in place. The
// supplier count must be the one used to fill DESFOR, since the codes below are drawn from 1 to
// that number.
void GERA_CADASTROS(fb::Attachment& att, const Escala& escala, int ano, int fornecedores) {
    const std::string y = std::to_string(ano);
    {
        fb::Transaction t = att.Start();
        fb::Statement st =
            att.Prepare(t, "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)");
        // Walks the same index as the journal columns, giving codes "001" to "050" in each of the
        // three groups.
        for (int i = 0; i < 3 * CODIGOS_POR_GRUPO; ++i) {
            st.BindAll({Grupo(i), Codigo(i), "APLICAÇÃO " + Grupo(i) + "." + Codigo(i)});
            st.Execute(t);
        }
        t.Commit();
    }
    // The UPDATE has no WHERE and reaches every bank account already present; group 110, code 000
    // and source 01 are rows GERA_EXERCICIO inserted earlier.
    fixtures::RunScript(att, R"(
        INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA) VALUES ('1234-5', 'AGÊNCIA CENTRO');
        INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL');
        UPDATE DESCON SET AGENCIA = '1234-5', RECUR = 'C/C ' || CONTA, VINGRUPO = '110', VINCODIGO = '000',
          FONGRUPO = '01';
    )");
    // Has to run before the nameless suppliers are inserted, or they would get addresses too. Type
    // '02' falls on multiples of three, the suppliers given the shorter document format. Supplier
    // 7 gets the postcode 13007-000.
    Executa(
        att,
        "UPDATE DESFOR SET CODTIP = CASE WHEN MOD(CODIF, 3) = 0 THEN '02' ELSE '01' END, "
        "ENDER = 'RUA DAS INDÚSTRIAS', NUMERO = CAST(CODIF AS VARCHAR(10)), COMPL = 'DISTRITO INDUSTRIAL', "
        "CEPCI = 'VAROZA', UF = 'SP', CEP = '13' || LPAD(CAST(MOD(CODIF, 1000) AS VARCHAR(3)), 3, '0') || "
        "'-000'");

    // Suppliers left without a name by the suite's purchases module: the run asks about removing them.
    for (int f = 1; f <= 10; ++f)
        Executa(att, "INSERT INTO DESFOR (CODIF) VALUES (?)", {int64_t(fornecedores + f)});

    // Contracts and agreements named by the commitments, and their amendments over the year.
    const int contratos = 1 + escala.empenhos / 20, convenios = 1 + escala.empenhos / 100;
    {
        // The extra one in the count covers a last, incomplete run of commitments. When the
        // division is exact, as 500 / 20, the 26th contract is named by no commitment.
        fb::Transaction t = att.Start();
        fb::Statement st = att.Prepare(t,
                                       "INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTASSI, VIGENF, OBJETO, ANO, "
                                       "TIPOCO, CODIF, VALCON) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 1000)");
        fb::Statement ad = att.Prepare(t,
                                       "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, TERMO, DESCRICAO, "
                                       "VALOR) VALUES (?, ?, ?, ?, 100)");
        for (int c = 0; c < contratos; ++c) {
            // Commitment c * 20 is the first of its run, so this yields the very text the
            // commitments carry.
            const std::string codigo = Contrato(c * 20, ano);
            // Spreads the contracts evenly: of 26, number 0 falls in January and number 13 in July
            // (1 + 156 / 26).
            const int mes = std::min(12, 1 + c * 12 / contratos);
            // The step of 7 scatters contracts over the suppliers and the remainder keeps the code
            // within 1 to fornecedores; max avoids a division by zero.
            st.BindAll({codigo, fb::Date{ano, mes, 1}, fb::Date{ano, 12, 31},
                        "FORNECIMENTO CONFORME EDITAL " + std::to_string(c), y, std::to_string(1 + c % 5),
                        int64_t(1 + (c * 7) % std::max(1, fornecedores))});
            st.Execute(t);
            // Every tenth contract is amended on the 15th of the following month, or of December
            // itself when signed then, so the amendment stays inside the exercise and after the
            // signing.
            if (c % 10 == 0) {
                ad.BindAll({codigo, fb::Date{ano, std::min(12, mes + 1), 15}, "0" + std::to_string(1 + c % 9),
                            std::string("PRORROGAÇÃO DO PRAZO DE VIGÊNCIA")});
                ad.Execute(t);
            }
        }
        t.Commit();
    }
    {
        fb::Transaction t = att.Start();
        fb::Statement st =
            att.Prepare(t,
                        "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, "
                        "VINGRUPO, VINCODIGO, FONGRUPO, CODIF, CODIF_CONC, LEGISLACAOTIPO, "
                        "LEGISLACAONUM, PROCESSO, ESPECIF, VALOR) VALUES (?, 1, ?, ?, ?, ?, ?, "
                        "'310', '000', '02', ?, ?, 3, ?, ?, ?, 50000)");
        fb::Statement ad =
            att.Prepare(t,
                        "INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, TERMO, DESCRICAO, "
                        "VALOR) VALUES (?, ?, '01', 'ACRÉSCIMO DE METAS DO PLANO DE TRABALHO', 10)");
        // Counts from 1 because the agreement's number is its key, whereas contracts count from 0
        // and add the 1 in Contrato.
        for (int c = 1; c <= convenios; ++c) {
            const int mes = std::min(12, 1 + (c - 1) * 12 / convenios);
            const int parte = 1 + (c * 11) % std::max(1, fornecedores);
            // CODIF_CONC takes the supplier after parte, wrapping from the last to 1: with 50
            // suppliers, agreement 9 has parte 50 and CODIF_CONC 1. The two differ whenever there
            // is more than one supplier. The agreement expires a year after its date.
            st.BindAll({int64_t(c), std::to_string(c) + "/" + y, y, int64_t(1 + c % 6), fb::Date{ano, mes, 1},
                        fb::Date{ano + 1, mes, 1}, int64_t(parte),
                        int64_t(1 + (parte % std::max(1, fornecedores))), std::to_string(100 + c) + "/" + y,
                        std::to_string(c) + "/" + y,
                        "CONVÊNIO PARA EXECUÇÃO DE PROGRAMA DE SAÚDE " + std::to_string(c)});
            st.Execute(t);
            // With six agreements only the fifth is amended: it dates from September, so the
            // amendment falls on 10 November. December is the limit here too.
            if (c % 5 == 0) {
                ad.BindAll({int64_t(c), fb::Date{ano, std::min(12, mes + 2), 10}});
                ad.Execute(t);
            }
        }
        t.Commit();
    }
}

}  // namespace bench
