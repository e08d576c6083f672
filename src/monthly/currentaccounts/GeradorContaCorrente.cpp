#include "monthly/currentaccounts/GeradorContaCorrente.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "database/TrataErros.h"
#include "model/monthly/Comuns.h"
#include "monthly/Mensais.h"
#include "monthly/TabelasContaCorrente.h"
#include "platform/data/BulkInsert.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using data::DataSet;
using fb::Value;

namespace {

const std::string kIgual97(97, '=');
const std::string kTraco97(97, '-');

std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The current row of a dataset, its fields found once by name.
class LinhaDataSet : public LinhaCC {
  public:
    explicit LinhaDataSet(DataSet& ds) : ds_(ds) {}
    const Value& Valor(std::string_view nome) const override {
        for (const auto& [n, f] : campos_)
            if (n == nome) return f->AsValue();
        data::Field* f = ds_.FindField(std::string(nome));
        if (!f) throw std::out_of_range(ds_.Name() + ": Field '" + std::string(nome) + "' not found");
        campos_.emplace_back(std::string(nome), f);
        return f->AsValue();
    }

  private:
    DataSet& ds_;
    mutable std::vector<std::pair<std::string, data::Field*>> campos_;
};

// The columns of a query read row by row: each name's place, found once per name asked.
class ColunasLidas {
  public:
    explicit ColunasLidas(std::vector<std::string> nomes = {}) : nomes_(std::move(nomes)) {}
    size_t Indice(std::string_view nome) const {
        for (const auto& [n, i] : achados_)
            if (n == nome) return i;
        const std::string procurado = data::UpperText(std::string(nome));
        for (size_t i = 0; i < nomes_.size(); ++i)
            if (data::UpperText(nomes_[i]) == procurado) {
                achados_.emplace_back(std::string(nome), i);
                return i;
            }
        throw std::out_of_range("Field '" + std::string(nome) + "' not found");
    }

  private:
    std::vector<std::string> nomes_;
    mutable std::vector<std::pair<std::string, size_t>> achados_;
};

// A row held as values named by such columns: a group of the movement query as read, the new row of a
// working table.
class LinhaLida : public LinhaCC {
  public:
    LinhaLida(const ColunasLidas& c, const std::vector<Value>& v) : c_(c), v_(v) {}
    const Value& Valor(std::string_view nome) const override { return v_[c_.Indice(nome)]; }

  private:
    const ColunasLidas& c_;
    const std::vector<Value>& v_;
};

// The label of an entry kind in the list of incomplete entries.
std::string RotuloIE(int64_t ie, bool curto) {
    switch (ie) {
        case 1:
            return "SALDO DE BALANÇO";
        case 2:
            return curto ? "LANÇ.INICIAL ORÇAMENTARIO" : "LANÇAMENTO INICIAL ORÇAMENTARIO";
        case 4:
            return curto ? "LANÇ.ROTINA MENSAL" : "LANÇAMENTO DE ROTINA MENSAL";
        case 10:
            return curto ? "INDEP.EXECUÇÃO (MENSAL)" : "INDEPENDENTE DA EXECUÇÃO (MENSAL)";
        case 32:
            return curto ? "INDEP.EXECUÇÃO (13º)" : "INDEPENDENTE DA EXECUÇÃO (13º)";
        case 33:
            return curto ? "LANÇ.ROTINA 13º" : "LANÇAMENTO DE ROTINA 13º";
        case 34:
            return curto ? "LANÇ.ROTINA 14º" : "LANÇAMENTO DE ROTINA 14º";
        default:
            return "";
    }
}

// The key of a stored current account as one text: its parts in order, an empty value and NULL alike.
std::string Chave(const std::vector<std::string>& partes) {
    std::string k;
    for (const std::string& p : partes) {
        k += p;
        k += '\x1f';
    }
    return k;
}

// A date as the working tables' text form ("2011-03-10"), so that a date column and a date kept as text
// give the same key.
std::string TextoChave(const Value& v) {
    if (const auto* d = std::get_if<fb::Date>(&v)) return TEXTO_DATA_SQL(*d);
    std::string t = data::ToText(v);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// The date a stored month stands for: the first day of a month 1 to 12, 31 December for months 13 and 14.
std::optional<fb::Date> DataDoMes(const std::string& exerc, const std::string& mes) {
    std::string e = Apara(exerc), m = Apara(mes);
    if (e.empty() || m.empty() || !E_NUMERICO(e) || !E_NUMERICO(m) || e.size() > 4 || m.size() > 2)
        return std::nullopt;
    int ano = std::stoi(e), n = std::stoi(m);
    if (n >= 13 && n <= 14) return fb::Date{ano, 12, 31};
    if (n < 1 || n > 12) return std::nullopt;
    return fb::Date{ano, n, 1};
}

class Gerador {
  public:
    Gerador(ContextoContasCorrentes& ctx, const TipoContaCorrente& t)
        : ctx_(ctx), t_(t), dm_(ctx.dm), log_(ctx.log), m_(ctx.m), chave_(t.chave(ctx)) {
        especifico_ = " WHERE CONPLA_TCE.ESPECIFIC LIKE '%(" + std::to_string(t.numero) + ")%' ";
        de_ = " FROM CONDIA_TCE JOIN CONPLA_TCE ON " + ContaDoPlano() + " = CONDIA_TCE.BALCO " +
              std::string(m_.GERA_CODIGO_AUDESP || t.juntaEmpresa
                              ? "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG "
                              : "") +
              t.juncoes + " ";
        for (const auto& tt : mensal::TIPOS_CONTA_CORRENTE())
            if (tt.tipo == t.numero) elemento_ = tt.elemento;
        if (elemento_.empty() || t.tabela.empty())
            throw std::logic_error("tipo de conta corrente sem elemento ou tabela: " +
                                   std::to_string(t.numero));
        agrupaCodigo_ = m_.GERA_CODIGO_AUDESP;
        empresa_ = data::ToInteger(Value(Apara(m_.EMPRESA_SELECIONADA)));
        nomes_ = {"CODIGO", "ENTIDADE_ZUNT", "ENTIDADE_AUDESP", "MES", "EXERC", "CONTACONTABIL"};
        nomes_.insert(nomes_.end(), t.colunas.begin(), t.colunas.end());
        for (const char* c :
             {"SALDOINICIAL", "NATINICIAL", "MOVIMENTOCREDITO", "MOVIMENTODEBITO", "SALDOFINAL", "NATFINAL"})
            nomes_.push_back(c);
        colunasNovas_ = ColunasLidas(nomes_);
    }

    FimContaCorrente Executa() {
        if (t_.pergunta == PerguntaCC::AntesDaVerificacao && !Continua()) return FimContaCorrente::Cancelado;
        if (t_.antes) t_.antes(ctx_);
        VerificaDiario();
        bool gravou = false;
        FimContaCorrente fim = Reconstroi(gravou);
        if (fim != FimContaCorrente::Gerado) return fim;
        Registros(gravou);
        log_.Imagem(ctx_.ERRO_CC ? IMAGEM_ERRO : IMAGEM_GERADO);
        return FimContaCorrente::Gerado;
    }

  private:
    // The kind's question before its rows are rebuilt. The window's events run first: a cancel pressed since
    // they last ran (while the kind before wrote its records, or during this kind's checks) is met here,
    // where the kind asks about it, and not only once its rows are read.
    bool Continua() {
        log_.ProcessaMensagens();
        return log_.CONTINUA();
    }

    // The chart's account code as the join with the journal names it. The kind's entries are reached from
    // its accounts: the engine reads the chart (a few hundred rows, filtered by the kind's mark) and then each
    // account's entries, by the journal's index on the account where the suite has one, or in one hashed
    // pass where it has none. Compared as the column itself, the chart's primary key would serve the join
    // instead, and the engine would read the whole journal and look up the chart once for every entry, for
    // each of the kinds. The expression leaves the comparison as it is where both codes are text; where
    // either is a number the column itself is kept.
    std::string ContaDoPlano() const { return CodigosDeTexto() ? "CONPLA_TCE.BALCO || ''" : "CONPLA_TCE.BALCO"; }
    bool CodigosDeTexto() const {
        return dm_.Colunas.Texto("CONPLA_TCE", "BALCO") && dm_.Colunas.Texto("CONDIA_TCE", "BALCO");
    }

    // The month (:MES) and exercise (:EXERC) of the kind's rows, compared as numbers: the suite keeps them as
    // text ("03") or as numbers.
    std::string MesExercicio() const {
        return dm_.Colunas.MES_EXERCICIO(std::string(t_.tabela), "", "MES", "EXERC");
    }

    // The select list of a grouped query: the entity column and the key.
    std::string ColunasAgrupadas() const {
        std::string s = m_.CAMPO_ENTIDADE_AUDESP + " AS UG";
        for (const ColunaChave& c : chave_) s += ", " + c.expressao + " AS " + c.nome;
        return s;
    }
    std::string Agrupamento() const {
        std::string s = " GROUP BY 1";
        for (size_t i = 0; i < chave_.size(); ++i) s += ", " + std::to_string(i + 2);
        return s;
    }
    // The kind's order by the positions of its names in the select list (names alone could be taken for
    // the columns of the joined tables).
    std::string Ordem() const {
        std::string s;
        for (const std::string& nome : t_.ordemNaRodada ? t_.ordemNaRodada(ctx_) : t_.ordem) {
            size_t pos = nome == "UG" ? 1 : 0;
            for (size_t i = 0; i < chave_.size() && pos == 0; ++i)
                if (chave_[i].nome == nome) pos = i + 2;
            if (pos == 0) throw std::logic_error("ordem do tipo " + std::to_string(t_.numero) + ": " + nome);
            s += (s.empty() ? " ORDER BY " : ", ") + std::to_string(pos);
        }
        return s;
    }

    // ------------------------------------------------------------------------------------------------------
    // Step 1: journal entries of the period that lack a column the kind needs.
    void VerificaDiario() {
        std::vector<CampoObrigatorio> campos = t_.obrigatorios(ctx_);
        std::map<std::string, Value> p = {{"CC_VINI", ctx_.INICIO_VERIFICACAO},
                                          {"CC_VFIM", DIA_SEGUINTE(ctx_.FIM_VERIFICACAO)}};
        PARAMETROS_CONDICAO(m_.FILTRO_CONTA, p);
        PARAMETROS_CONDICAO(m_.FILTRO_VERIFIC, p);
        std::string sql =
            "SELECT CONDIA_TCE.SEQUENCIA, CONDIA_TCE.EVENTO, CONDIA_TCE.GRUPO, " +
            dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "CONDIA_TCE.IE") + " AS IE, CONDIA_TCE.DISCRI";
        std::string nulos;
        for (const CampoObrigatorio& c : campos) {
            sql += ", " + c.expressao + " AS " + c.nome;
            if (c.seleciona)
                nulos += (nulos.empty() ? "" : " OR ") +
                         (c.selecao.empty() ? c.expressao + " IS NULL" : "(" + c.selecao + ")");
        }
        sql += de_ + especifico_ + m_.FILTRO_CONTA.texto + m_.FILTRO_VERIFIC.texto +
               " AND CONDIA_TCE.DATAE >= :CC_VINI AND CONDIA_TCE.DATAE < :CC_VFIM AND (" + nulos +
               ") ORDER BY " + t_.ordemVerificacao;
        DataSet& ds = dm_.CdsAux;
        Abre(ds, sql, p);
        if (ds.IsEmpty()) {
            ctx_.ERRO_CC = false;
            ds.Close();
            return;
        }
        ctx_.ERRO_CC = true;
        log_.Erro(kIgual97);
        log_.Erro(t_.tagLinha1);
        LinhaDataSet l(ds);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            log_.Erro("");
            log_.Erro("");
            log_.Erro("TIPO DE LANÇAMENTO: " + Apara(RotuloIE(l.Inteiro("IE"), t_.rotulosCurtos)) +
                      " -- EVENTO: " + l.Texto("EVENTO") + " -- GRUPO: " + l.Texto("GRUPO") +
                      " -- CONTROLE: " + l.Texto("SEQUENCIA"));
            log_.Erro("HISTÓRICO: " + l.Texto("DISCRI"));
            log_.Erro(kTraco97);
            for (const CampoObrigatorio& c : campos)
                if (l.Vazio(c.nome)) log_.Erro(c.linha);
        }
        log_.Erro(kIgual97);
        ds.Close();
    }

    // ------------------------------------------------------------------------------------------------------
    // Step 2: accounts whose balance is zero and whose detail is not. The grouped query of the movement also
    // sums each key's entries of the check (DEBIT_DET, CREDI_DET, N_DET): an account's balance is the sum of
    // its keys', so one reading of the journal gives both.
    bool Detalha() const { return m_.VERIFICA_DETALHAMENTO && !t_.semDetalhe; }

    // The balance of a group as the check takes it: each sum with two decimals.
    static Moeda SaldoDetalhe(const LinhaCC& l) {
        return Moeda{Moeda::De(l.Valor("DEBIT_DET")).Centavos().Rescaled(4).units} -
               Moeda{Moeda::De(l.Valor("CREDI_DET")).Centavos().Rescaled(4).units};
    }

    struct Leitura;
    void VerificaDetalhamento(const Leitura& r) {
        bool bloco = false;
        for (const Detalhe& d : r.detalhes) {
            auto conta = r.saldosDetalhe.find(d.balco);
            if (conta == r.saldosDetalhe.end() || !conta->second.Zero()) continue;
            if (!bloco) {
                bloco = true;
                ctx_.ERRO_CC = true;
                log_.Erro("");
                log_.Erro(kIgual97);
                log_.Erro(t_.tagLinha2);
                log_.Erro("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ");
                log_.Erro("");
            }
            log_.Erro(d.linha + " == SALDO: " + data::ToText(d.saldo.Centavos()));
        }
        if (!bloco) return;
        log_.Erro("");
        if (ctx_.mes >= 13) {
            log_.Erro("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO AUDESP, CLIQUE NO MENU \"LANÇAMENTO FINAL\", ");
            log_.Erro("EM SEGUIDA NA OPÇÃO \"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\" ");
        } else {
            log_.Erro("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO AUDESP, CLIQUE NO MENU \"LANÇAMENTO ROTINA\", ");
            log_.Erro("EM SEGUIDA NA OPÇÃO \"AJUSTE DE DETALHAMENTO <TODOS>\" ");
        }
        log_.Erro("E EFETUE OS ACERTOS");
        log_.Erro(kIgual97);
        log_.Erro("");
    }

    // ------------------------------------------------------------------------------------------------------
    // Steps 3 to 6: the rows of the entity and month, rebuilt in one transaction.

    // One current account: its journal groups summed. Its own columns are held packed (data::PackRow): a kind
    // may have some hundred thousand accounts, most of them without a row.
    struct Conta {
        std::string ug;  // the entity column of its groups
        std::string balco;
        std::string proprias;
        Moeda creditoAnterior, debitoAnterior, credito, debito;
        bool noPeriodo = false;  // a group of the movement query: the account gets a row
        bool feita = false;      // its row was built
    };

    // A group of the period whose account is not left out: what the row loop needs of it after the reading.
    struct Grupo {
        int registro;  // its place among the groups read, from 1
        size_t conta;
        std::vector<Value> valores;
    };
    // A group of the check of zero accounts whose own balance is not zero, with the line that names it should
    // its account's balance be zero. Nearly every group of a month has detail: its line is kept, not its
    // values.
    struct Detalhe {
        std::string balco;
        Moeda saldo;
        std::string linha;
    };
    // A kind whose groups are read with this one's, and the query it would read them with.
    struct Parceiro {
        int numero;
        std::string consulta;
    };
    // The accounts' condition in the form of a kind's query that leaves the kind out.
    static constexpr const char* kContasDoTipo = " WHERE <contas do tipo> ";

    // What one reading of the movement query leaves for the steps after it; of the groups, only those the
    // steps come back to.
    struct Leitura {
        ColunasLidas colunas;
        int grupos = 0;
        std::vector<Conta> contas;  // in the order their first group comes
        std::vector<Grupo> movimento;
        std::vector<Detalhe> detalhes;
        std::unordered_map<std::string, Moeda> saldosDetalhe;  // of each account, its groups with detail
    };

    // Reads the movement query once, row by row: the kind's row of the log is added as the reading starts
    // (what the groups report meanwhile belongs to it) and gets the number of groups once they are read.
    // A failure of the reading is reported as the log reports a failed section and answers false; a
    // failure of the kind's own handling of a group goes on up as it is.
    // With partners (kinds after this one whose query differs only in the mark), one query reads the groups of
    // every kind's accounts, each group marked with the kinds it belongs to: this kind takes its own, and
    // the partners' are kept, packed, for when they run.
    bool Le(const std::string& sql, const std::map<std::string, Value>& p, Leitura& r,
            const std::vector<Parceiro>& parceiros = {}) {
        dm_.QrGeral.Close();
        log_.ProcessaMensagens();
        std::string consulta = sql;
        if (!parceiros.empty()) {
            std::string contas = " WHERE (" + Marca(t_.numero), pertence = ", " + Pertence(t_.numero);
            for (const Parceiro& q : parceiros) {
                contas += " OR " + Marca(q.numero);
                pertence += ", " + Pertence(q.numero);
            }
            std::map<std::string, Value> mesmos;  // the same as the kind's own
            consulta = ConsultaMovimento(mesmos, contas + ") ", pertence);
        }
        auto linhas = std::make_shared<std::vector<std::string>>();
        std::vector<ContextoContasCorrentes::GruposAdiantados> adiantados(parceiros.size());
        size_t marcas = 0;  // the place of this kind's mark among the columns; the partners' follow
        std::unordered_map<std::string, size_t> indice;
        std::exception_ptr doGrupo;
        try {
            dm_.Conexao.EachRow(
                consulta, p,
                [&](const std::vector<std::string>& nomes) {
                    marcas = nomes.size() - (parceiros.empty() ? 0 : parceiros.size() + 1);
                    for (auto& a : adiantados) a.colunas.assign(nomes.begin(), nomes.begin() + marcas);
                    Comeca(r, nomes);
                },
                [&](const std::vector<Value>& v) {
                    try {
                        if (parceiros.empty() || data::ToInteger(v[marcas]) == 1) Agrupa(r, indice, v);
                        bool guardada = false;
                        for (size_t i = 0; i < parceiros.size(); ++i) {
                            if (data::ToInteger(v[marcas + 1 + i]) != 1) continue;
                            if (!guardada) {
                                guardada = true;
                                linhas->push_back(data::PackRow({v.begin(), v.begin() + marcas}));
                            }
                            adiantados[i].grupos.push_back(static_cast<uint32_t>(linhas->size() - 1));
                        }
                    } catch (...) {
                        doGrupo = std::current_exception();
                        throw;
                    }
                });
        } catch (const std::exception& e) {
            if (doGrupo) std::rethrow_exception(doGrupo);
            log_.ConsultaFalhou(e.what());
            return false;
        }
        log_.TotalDaSecao(r.grupos);
        for (size_t i = 0; i < parceiros.size(); ++i) {
            adiantados[i].consulta = parceiros[i].consulta;
            adiantados[i].parametros = p;
            adiantados[i].linhas = linhas;
            ctx_.GRUPOS_ADIANTADOS[parceiros[i].numero] = std::move(adiantados[i]);
        }
        return true;
    }

    // A reading's columns known: the kind's row of the log, its count not yet known.
    void Comeca(Leitura& r, const std::vector<std::string>& nomes) {
        r.colunas = ColunasLidas(nomes);
        log_.ProgressoSecao(0);
        log_.Insere(t_.nomeLog, false);
        log_.Imagem(IMAGEM_PREENCHENDO);
    }

    // The groups an earlier kind read for this one, when its query then was the one it would run now: they go
    // through the same steps as a reading of its own. False when there are none.
    bool LeAdiantados(const std::string& sql, const std::map<std::string, Value>& p, Leitura& r) {
        auto it = ctx_.GRUPOS_ADIANTADOS.find(t_.numero);
        if (it == ctx_.GRUPOS_ADIANTADOS.end()) return false;
        ContextoContasCorrentes::GruposAdiantados a = std::move(it->second);
        ctx_.GRUPOS_ADIANTADOS.erase(it);
        if (a.consulta != sql || a.parametros != p) return false;
        dm_.QrGeral.Close();
        log_.ProcessaMensagens();
        Comeca(r, a.colunas);
        std::unordered_map<std::string, size_t> indice;
        std::vector<Value> v;
        for (uint32_t g : a.grupos) {
            data::UnpackRow((*a.linhas)[g], v);
            Agrupa(r, indice, v);
        }
        log_.TotalDaSecao(r.grupos);
        return true;
    }

    // A kind's mark in the chart, as the condition of its accounts, and as the select item that tells whether
    // a group's account has it (a group holds one account: the key has the journal's account code, and the
    // chart's code is its primary key).
    static std::string Marca(int numero) {
        return "CONPLA_TCE.ESPECIFIC LIKE '%(" + std::to_string(numero) + ")%'";
    }
    static std::string Pertence(int numero) {
        return "MAX(CASE WHEN " + Marca(numero) + " THEN 1 ELSE 0 END) AS CC_TIPO_" + std::to_string(numero);
    }

    // The kinds right after this one (in the kinds' order) whose movement query would be this one's but for
    // the kind's mark: their groups are read with this kind's. None where a group could hold more than one
    // chart account (the account codes compared other than as text, or the key without the journal's code),
    // or where the order leaves groups unordered (the kinds would not see them in the same order); a kind
    // that rewrites the journal before its steps (antes) ends the row.
    std::vector<Parceiro> Parceiros() const {
        std::vector<Parceiro> r;
        const bool umaConta = CodigosDeTexto() &&
                              std::any_of(chave_.begin(), chave_.end(), [](const ColunaChave& c) {
                                  return c.nome == "BALCO" && c.expressao == "CONDIA_TCE.BALCO";
                              });
        if (!umaConta || !OrdemCobreAgrupamento()) return r;
        std::map<std::string, Value> pp;
        const std::string forma = ConsultaMovimento(pp, kContasDoTipo);
        const auto& tipos = mensal::TIPOS_CONTA_CORRENTE();
        auto k = std::find_if(tipos.begin(), tipos.end(), [&](const auto& x) { return x.tipo == t_.numero; });
        for (k = k == tipos.end() ? k : k + 1; k != tipos.end(); ++k) {
            const TipoContaCorrente* d = TIPO_CONTA_CORRENTE(k->tipo);
            if (!d) break;
            const TipoContaCorrente& tipo = d->conforme ? d->conforme(ctx_) : *d;
            if (tipo.antes) break;
            Gerador g(ctx_, tipo);
            std::map<std::string, Value> pg;
            if (g.ConsultaMovimento(pg, kContasDoTipo) != forma || pg != pp) break;
            std::map<std::string, Value> propria;
            r.push_back(Parceiro{tipo.numero, g.ConsultaMovimento(propria, g.especifico_)});
        }
        return r;
    }

    // Whether the order names every column of the grouping.
    bool OrdemCobreAgrupamento() const {
        const std::vector<std::string>& ordem = t_.ordemNaRodada ? t_.ordemNaRodada(ctx_) : t_.ordem;
        if (std::find(ordem.begin(), ordem.end(), "UG") == ordem.end()) return false;
        return std::all_of(chave_.begin(), chave_.end(), [&](const ColunaChave& c) {
            return std::find(ordem.begin(), ordem.end(), c.nome) != ordem.end();
        });
    }

    // One group as it is read: its amounts go to its current account (the accounts, in the order their first
    // group comes), and it is kept when a later step comes back to it.
    void Agrupa(Leitura& r, std::unordered_map<std::string, size_t>& indice, const std::vector<Value>& v) {
        LinhaLida l(r.colunas, v);
        const int registro = ++r.grupos;
        if (Detalha() && l.Inteiro("N_DET") > 0) {
            std::string balco = l.Texto("BALCO");
            Moeda s = SaldoDetalhe(l);
            r.saldosDetalhe[balco] += s;
            if (!s.Zero())
                r.detalhes.push_back(
                    Detalhe{std::move(balco), s,
                            "CONTA CORRENTE: UG: " + l.Texto("UG") +
                                (t_.linhaDetalheNaRodada ? t_.linhaDetalheNaRodada(ctx_, l) : t_.linhaDetalhe(l))});
        }
        std::vector<Value> proprias = t_.proprias(ctx_, l, false);
        std::string ug = l.Texto("UG"), balco = l.Texto("BALCO");
        std::string k = ChaveConta(ug, balco, proprias);
        auto [it, nova] = indice.emplace(std::move(k), r.contas.size());
        if (nova) r.contas.push_back(Conta{ug, balco, data::PackRow(proprias), {}, {}, {}, {}, false, false});
        Conta& c = r.contas[it->second];
        c.creditoAnterior += Moeda::De(l.Valor("CREDI_ANT"));
        c.debitoAnterior += Moeda::De(l.Valor("DEBIT_ANT"));
        if (l.Inteiro("N_MOV") > 0 && !Fora(balco)) {
            c.credito += Moeda::De(l.Valor("CREDI"));
            c.debito += Moeda::De(l.Valor("DEBIT"));
            c.noPeriodo = true;
            r.movimento.push_back(Grupo{registro, it->second, v});
        }
    }

    std::string ChaveConta(const std::string& ug, const std::string& balco,
                           const std::vector<Value>& v) const {
        std::vector<std::string> partes{ug, balco};
        for (const Value& x : v) partes.push_back(TextoChave(x));
        return Chave(partes);
    }

    // The movement query of the kind, its accounts taken by `contas` (the kind's mark) and `mais` further
    // items of its select list.
    std::string ConsultaMovimento(std::map<std::string, Value>& p, const std::string& contas,
                                  const std::string& mais = {}) const {
        CONDICAO_SQL anterior = CONDICAO_SQL{"CONDIA_TCE.DATAE < :CC_INI", {}} + ctx_.FILTRO_IE_ANTERIOR;
        // The accounts the period leaves out (FILTRO_CONTA) are left out of the movement by their code, once
        // per key (see Fora), not tested on every entry.
        CONDICAO_SQL movimento = CONDICAO_SQL{"1 = 1", {}} + ctx_.FILTRO_PERIODO + ctx_.FILTRO_IE_PERIODO;
        PARAMETROS_CONDICAO(anterior, p);
        PARAMETROS_CONDICAO(movimento, p);
        PARAMETROS_CONDICAO(ctx_.ENTIDADE, p);
        p["CC_INI"] = TEXTO_DATA_SQL(ctx_.DATA_INICIAL);
        p["CC_FIM"] = TEXTO_DATA_SQL(DIA_SEGUINTE(ctx_.DATA_FINAL));
        const std::string& a = anterior.texto;
        const std::string& mv = movimento.texto;
        // One pass over the journal gives every amount of every key: the balance before the period, the
        // movement of the period (the groups with a movement are the ones that get a row) and, when the check
        // of zero accounts runs, the key's balance under its condition (which has no date).
        // Amounts summed as exact decimals, whatever the suite keeps, and each sum rounded once.
        auto soma = [](const std::string& condicao, const char* coluna) {
            return ARREDONDA_SQL("SUM(CASE WHEN " + condicao + " THEN " + VALOR_SQL(coluna) + " END)");
        };
        const char *credi = "CONDIA_TCE.CREDI", *debit = "CONDIA_TCE.DEBIT";
        std::string sql = "SELECT " + ColunasAgrupadas() + ", " + soma(a, credi) + " AS CREDI_ANT, " +
                          soma(a, debit) + " AS DEBIT_ANT, " + soma(mv, credi) + " AS CREDI, " +
                          soma(mv, debit) + " AS DEBIT, SUM(CASE WHEN " + mv + " THEN 1 ELSE 0 END) AS N_MOV";
        if (Detalha()) {
            const std::string d = "1 = 1" + m_.FILTRO_DETALHAMENTO.texto;
            PARAMETROS_CONDICAO(m_.FILTRO_DETALHAMENTO, p);
            sql += ", " + soma(d, debit) + " AS DEBIT_DET, " + soma(d, credi) + " AS CREDI_DET, SUM(CASE WHEN " +
                   d + " THEN 1 ELSE 0 END) AS N_DET";
        }
        // An entry that is in none of the sums only adds a group without amounts. Without the check of zero
        // accounts (whose condition has no date) every entry read lies before the period's end, and the bound
        // lets the date index serve.
        sql += mais + de_ + contas + ctx_.ENTIDADE.texto;
        if (!Detalha()) sql += " AND CONDIA_TCE.DATAE < :CC_FIM";
        return sql + Agrupamento() + Ordem();
    }

    // An account the period leaves out of its movement.
    bool Fora(const std::string& balco) const {
        for (const std::string& prefixo : ctx_.CONTAS_FORA)
            if (balco.rfind(prefixo, 0) == 0) return true;
        return false;
    }

    // The latest closing balance stored for each current account of the entity before the month.
    void LeMesesAnteriores() {
        int ano = static_cast<int>(data::ToInteger(Value(Apara(ctx_.MEXER))));
        fb::Date referencia = ctx_.mes == 13   ? fb::Date{ano, 12, 31}
                              : ctx_.mes == 14 ? fb::Date{ano + 1, 1, 1}
                                               : fb::Date{ano, ctx_.mes, 1};
        std::string sql = "SELECT EXERC, MES, CONTACONTABIL, SALDOFINAL";
        for (const std::string& c : t_.colunas) sql += ", " + c;
        sql += " FROM " + std::string(t_.tabela) + " WHERE ENTIDADE_ZUNT = :EMP";
        DataSet& ds = dm_.CdsTabAnt;
        Abre(ds, sql, {{"EMP", empresa_}});
        struct Guardado {
            fb::Date data;
            int mes;
            Value saldo;
        };
        std::unordered_map<std::string, Guardado> melhores;
        data::Field& exerc = ds["EXERC"];
        data::Field& mes = ds["MES"];
        data::Field& conta = ds["CONTACONTABIL"];
        data::Field& saldo = ds["SALDOFINAL"];
        std::vector<data::Field*> proprias;
        for (const std::string& c : t_.colunas)
            if (Comparada(c)) proprias.push_back(&ds[c]);
        std::vector<std::string> partes;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            std::optional<fb::Date> d = DataDoMes(exerc.AsString(), mes.AsString());
            if (!d || !(*d < referencia)) continue;
            int n = std::stoi(Apara(mes.AsString()));
            partes.assign(1, TextoChave(conta.AsValue()));
            for (data::Field* f : proprias) partes.push_back(TextoChave(f->AsValue()));
            std::string k = Chave(partes);
            auto it = melhores.find(k);
            // The latest month first; of months 13 and 14 of one exercise, 14.
            if (it == melhores.end() || it->second.data < *d || (it->second.data == *d && it->second.mes < n))
                melhores[k] = Guardado{*d, n, saldo.AsValue()};
        }
        ds.Close();
        for (auto& [k, g] : melhores) anteriores_.emplace(k, g.saldo);
    }

    // An own column an earlier row must match.
    bool Comparada(const std::string& coluna) const {
        return std::find(t_.foraDaComparacao.begin(), t_.foraDaComparacao.end(), coluna) ==
               t_.foraDaComparacao.end();
    }

    // Step 4 for a new row.
    void Compara(const std::vector<Value>& nova, const std::string& ug) {
        LinhaLida l(colunasNovas_, nova);
        Moeda inicial = Moeda::De(l.Valor("SALDOINICIAL"));
        if (t_.comparaSoComSaldo && inicial.Zero()) return;
        std::vector<std::string> partes{TextoChave(l.Valor("CONTACONTABIL"))};
        for (const std::string& c : t_.colunas)
            if (Comparada(c)) partes.push_back(TextoChave(l.Valor(c)));
        auto it = anteriores_.find(Chave(partes));
        if (it != anteriores_.end()) {
            Moeda anterior = Moeda::De(it->second);
            if (anterior.Centavos() != inicial.Centavos()) {
                log_.Erro(t_.diferencaNaRodada ? t_.diferencaNaRodada(ctx_, l, anterior.Texto(), ug)
                                               : t_.diferenca(l, anterior.Texto(), ug));
                ctx_.ERRO_CC = true;
            }
            return;
        }
        if (!inicial.Zero()) {
            log_.Erro(t_.naoEncontradoNaRodada ? t_.naoEncontradoNaRodada(ctx_, l, ug)
                                               : t_.naoEncontrado(l, ug));
            ctx_.ERRO_CC = true;
        }
    }

    // The stored row of an account: its amounts from the balance before the period and the movement.
    std::vector<Value> Linha(const Conta& c) {
        std::vector<Value> v;
        v.reserve(nomes_.size());
        v.push_back(int64_t(0));
        if (agrupaCodigo_) {
            // The package's entity stands for every entity of its code: one entity in the table, the one
            // whose rows the next run deletes, compares and writes.
            v.push_back(empresa_);
            v.push_back(data::ToInteger(Value(c.ug)));
        } else {
            v.push_back(data::ToInteger(Value(c.ug)));
            v.push_back(int64_t(ctx_.ENTIDADE_AUDESP(c.ug)));
        }
        v.push_back(ctx_.MM);
        v.push_back(ctx_.MEXER);
        v.push_back(c.balco);
        std::vector<Value> proprias;
        data::UnpackRow(c.proprias, proprias);
        v.insert(v.end(), proprias.begin(), proprias.end());

        ctx_.SALDO_ANTERIOR = c.debitoAnterior - c.creditoAnterior;
        ctx_.MOV_CREDITO = c.creditoAnterior;
        ctx_.MOV_DEBITO = c.debitoAnterior;
        ctx_.ZERA_MOVIMENTO_ANTERIOR();
        ctx_.MOV_CREDITO = c.credito - ctx_.MOV_CREDITO;
        ctx_.MOV_DEBITO = c.debito - ctx_.MOV_DEBITO;
        Moeda final = ctx_.SALDO_ANTERIOR + ctx_.MOV_DEBITO - ctx_.MOV_CREDITO;
        v.push_back(ContextoContasCorrentes::VALOR_ABSOLUTO_CC(ctx_.SALDO_ANTERIOR).Centavos());
        v.push_back(ContextoContasCorrentes::NATUREZA_SALDO_CC(c.balco, ctx_.SALDO_ANTERIOR));
        v.push_back(ctx_.MOV_CREDITO.Centavos());
        v.push_back(ctx_.MOV_DEBITO.Centavos());
        v.push_back(ContextoContasCorrentes::VALOR_ABSOLUTO_CC(final).Centavos());
        v.push_back(ContextoContasCorrentes::NATUREZA_SALDO_CC(c.balco, final));
        return v;
    }

    bool Zerada(const std::vector<Value>& v) const {
        size_t n = v.size();
        for (size_t i : {n - 6, n - 4, n - 3, n - 2})
            if (std::get<fb::Decimal>(v[i]).units != 0) return false;
        return true;
    }

    FimContaCorrente Reconstroi(bool& gravou) {
        std::map<std::string, Value> chaveMes = {{"EMP", empresa_}, {"EXERC", ctx_.MEXER}, {"MES", ctx_.MM}};
        const std::string tabela(t_.tabela);
        // Nothing of this is seen by anyone, nor kept, until the commit below.
        Gravacao g(dm_);
        dm_.Conexao.Execute(
            "DELETE FROM " + tabela + " WHERE ENTIDADE_ZUNT = :EMP AND " + MesExercicio(),
            chaveMes);
        // A kind that asks after the check of zero accounts asks here when that check does not run; when it
        // runs, its findings come from the movement query, and the question after them.
        const bool perguntaAposDetalhe = t_.pergunta == PerguntaCC::AposDetalhamento && Detalha();
        if ((t_.pergunta == PerguntaCC::AposVerificacao ||
             (t_.pergunta == PerguntaCC::AposDetalhamento && !perguntaAposDetalhe)) &&
            !Continua())
            return FimContaCorrente::Cancelado;

        std::map<std::string, Value> p;
        std::string sql = ConsultaMovimento(p, especifico_);
        Leitura r;
        if (!LeAdiantados(sql, p, r) && !Le(sql, p, r, Parceiros())) return FimContaCorrente::Falhou;
        if (Detalha()) VerificaDetalhamento(r);
        if (perguntaAposDetalhe && !Continua()) return FimContaCorrente::Cancelado;
        if (m_.verificasaldo) LeMesesAnteriores();

        // The rows, in the order their accounts' first group of the period comes.
        std::vector<std::vector<Value>> linhas;
        for (const Grupo& grupo : r.movimento) {
            log_.ProcessaMensagens();
            if (t_.cancelamento == CancelamentoCC::Pedido ? log_.CANCELA() : !log_.CONTINUA())
                return FimContaCorrente::Cancelado;
            LinhaLida l(r.colunas, grupo.valores);
            Conta& c = r.contas[grupo.conta];
            if (t_.omite && t_.omite(l)) {
                // Not stored: one finding per current account, none of the row's own checks.
                if (!c.feita) {
                    c.feita = true;
                    Omite(l, Linha(c));
                }
                log_.AvancaSecao(grupo.registro);
                continue;
            }
            t_.proprias(ctx_, l, true);  // the checks and findings of this group
            if (!c.feita) {
                c.feita = true;
                std::vector<Value> v = Linha(c);
                if (m_.verificasaldo) Compara(v, c.ug);
                if (t_.mantemZerados || !Zerada(v)) linhas.push_back(std::move(v));
            }
            if (t_.verificaGrupo) t_.verificaGrupo(ctx_, l);
            log_.AvancaSecao(grupo.registro);
        }

        gravou = Grava(linhas);
        if (gravou) {
            if (!g.Conclui()) gravou = false;
        }
        if (!gravou) {
            log_.Erro(t_.erroGravacao);
            ctx_.ERRO_CC = true;
        }
        if (t_.aposGravar) t_.aposGravar(ctx_);
        return FimContaCorrente::Gerado;
    }

    // A current account the kind leaves out: its finding, with the amounts its row would have had.
    void Omite(const LinhaCC& grupo, const std::vector<Value>& v) {
        LinhaLida l(colunasNovas_, v);
        log_.Erro(t_.omitido(grupo, l));
        ctx_.ERRO_CC = true;
        if (!t_.avisoOmitido.empty()) dm_.UI().Box("Atenção", t_.avisoOmitido, ui::Icon::Warning);
    }

    // Step 5: the new rows, written straight into the table in the transaction of the kind. The first failure
    // stops it: the transaction is rolled back and the old rows stay.
    bool Grava(const std::vector<std::vector<Value>>& linhas) {
        if (linhas.empty()) return true;
        try {
            data::BulkInsert ins(dm_.Conexao, std::string(t_.tabela), nomes_);
            for (const auto& v : linhas) ins.Add(v);
            ins.Flush();
        } catch (const fb::Error& e) {
            dm_.ERROS_GRAVACAO = 1;
            TRATA_ERRO(dm_, e.Text());
            return false;
        }
        return true;
    }

    // ------------------------------------------------------------------------------------------------------
    // Step 7: one record per stored row of the month.
    void Registros(bool gravou) {
        const std::string tabela(t_.tabela);
        std::map<std::string, Value> p = {{"EXERC", ctx_.MEXER}, {"MES", ctx_.MM}, {"EMP", empresa_}};
        std::string sql = "SELECT * FROM " + tabela + " WHERE " + MesExercicio();
        if (m_.BALANCETE_CONJUNTO) {
            // Rows the run failed to replace are not this month's: the other entities' rows only.
            sql += gravou ? " ORDER BY CODIGO" : " AND ENTIDADE_ZUNT <> :EMP ORDER BY CODIGO";
        } else {
            if (!gravou) return;
            sql += " AND ENTIDADE_ZUNT = :EMP ORDER BY ENTIDADE_ZUNT, CODIGO";
        }
        DataSet& ds = dm_.CdsConjunto;
        Abre(ds, sql, p);
        TXMLNodeCollection lista(ctx_.LISTA_CC, elemento_);
        LinhaDataSet l(ds);
        int n = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            TXMLNode r = lista.AddItem();
            ctx_.REGISTRO_CC = r;
            t_.registro(r, l);
            if (t_.confereRegistro) t_.confereRegistro(ctx_, l);
            r.SetChildText("ContaContabil", l.Texto("CONTACONTABIL"));
            mensal::TXMLMovimentoContabil_t mc(r.ChildNode("MovimentoContabil"));
            fb::Decimal si = data::ToDecimal(l.Valor("SALDOINICIAL"), 2);
            fb::Decimal c = data::ToDecimal(l.Valor("MOVIMENTOCREDITO"), 2);
            fb::Decimal d = data::ToDecimal(l.Valor("MOVIMENTODEBITO"), 2);
            fb::Decimal sf = data::ToDecimal(l.Valor("SALDOFINAL"), 2);
            mc.SaldoInicial(si);
            mc.NatInicial(l.Texto("NATINICIAL"));
            mc.MovimentoCredito(c);
            mc.MovimentoDebito(d);
            mc.SaldoFinal(sf);
            mc.NatFinal(l.Texto("NATFINAL"));
            ctx_.SALVA(l.Texto("CONTACONTABIL"), Moeda{si.Rescaled(4).units}, Moeda{c.Rescaled(4).units},
                       Moeda{d.Rescaled(4).units}, Moeda{sf.Rescaled(4).units});
            log_.AvancaSecao(++n);
        }
        ds.Close();
    }

    void Abre(DataSet& ds, const std::string& sql, const std::map<std::string, Value>& p) {
        ds.Close();
        ds.SetCommandText(sql);
        ds.ClearParams();
        for (const auto& [nome, valor] : p) ds.SetParam(nome, valor);
        ds.Open();
    }

    ContextoContasCorrentes& ctx_;
    const TipoContaCorrente& t_;
    TDM& dm_;
    LogGeracao& log_;
    Mensais& m_;
    std::vector<ColunaChave> chave_;
    std::string especifico_, de_;
    std::string_view elemento_;
    bool agrupaCodigo_ = false;
    int64_t empresa_ = 0;
    std::vector<std::string> nomes_;  // the columns of a stored row, in the order of the INSERT
    ColunasLidas colunasNovas_;       // the same, to read a new row by name
    std::unordered_map<std::string, Value> anteriores_;
};

}  // namespace

FimContaCorrente GERA_CONTA_CORRENTE(ContextoContasCorrentes& ctx, const TipoContaCorrente& tipo) {
    return Gerador(ctx, tipo.conforme ? tipo.conforme(ctx) : tipo).Executa();
}
