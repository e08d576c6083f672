// Kind 15, commitments registered as unprocessed payables: one current account per budget entity,
// commitment, registration date and account. A registration without commitment number is not sent (a
// finding with its amounts).
#include "common/LogGeracao.h"
#include "monthly/Mensais.h"
#include "monthly/currentaccounts/Empenhos.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"
#include "platform/data/Values.h"

namespace {

std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

DescricaoEmpenho Dados() {
    DescricaoEmpenho d;
    d.numero = 15;
    d.nomeLog = "(15)InscricaoRPNaoProcessado";
    d.rotuloBlocos = "(15)INSCRICAORPNAOPROCESSADO";
    d.rotuloLinhas = "(15)INSCRICAORPNAOPROCESSADO";
    d.rotuloCompara = "INSCRICAORPNAOPROCESSADO(15)";
    d.erroGravacao =
        "INSCRICAORPNAOPROCESSADO(15): ERRO AO GRAVAR A TABELA DE INSCRIÇÃO DE RESTOS À PAGAR NÃO "
        "PROCESSADOS "
        "(ADP_CCR_RPNPROCESSADO)!";
    d.colunaData = "DATAINSCRICAO";
    d.linhaData = "**Campo Data de Inscrição (DATA_XML) não pode ser vazio";
    d.ordem = {"ANO_DOC", "NDOC"};
    d.chave = [](const LinhaCC& n) {
        return "EMPENHO DE RESTOS >= NUMERO: " + n.Texto("NUMEROEMPENHO") + "/" + n.Texto("ANOEMPENHO") +
               ", ORGAO: " + n.Texto("ORGAO") + ", " + "UO: " + n.Texto("UO") + ", UE: " + n.Texto("UE") +
               ", DATA DE INSCRIÇÃO: " + DATA_EMPENHO(n, "DATAINSCRICAO");
    };
    d.data = [](const TXMLNode& no, const std::string& data) {
        mensal::TXMLCC_InscricaoRPNaoProcessado_t(no).DataInscricao(data);
    };
    return d;
}

TipoContaCorrente Descreve() {
    static const DescricaoEmpenho d = Dados();
    TipoContaCorrente t = DESCREVE_EMPENHO(d);
    t.omite = SEM_EMPENHO;
    t.omitido = [](const LinhaCC& grupo, const LinhaCC& linha) { return EMPENHO_OMITIDO(d, grupo, linha); };
    // In the isolated package a payable must be of the chosen entity. The entity's own journal is read, so
    // the two codes differ only when written differently; they are compared as numbers. Entities grouped by
    // their AUDESP code have that code as the row's entity, which is no local code: the check does not apply.
    t.verificaGrupo = [](ContextoContasCorrentes& ctx, const LinhaCC& g) {
        const std::string escolhida = Apara(ctx.m.EMPRESA_SELECIONADA);
        if (ctx.m.BALANCETE_CONJUNTO || ctx.m.GERA_CODIGO_AUDESP || escolhida.empty()) return;
        if (data::ToInteger(fb::Value(escolhida)) == g.Inteiro("UG")) return;
        ctx.ERRO_CC = true;
        ctx.log.Erro("ERRO:InscricaoRPNaoProcessado - MÓDULO CONTAS -  CODIGO LOCAL " + g.Texto("UE") +
                     " DO EMPENHO DE RESTOS A PAGAR NUMERO " + g.Texto("NDOC") + " DE " +
                     DATA_XML_CC(g.Valor("DATA_XML")) + " NÃO PERTENCE A ENTIDADE " + g.Texto("UG") +
                     " DEFINIDA NA FICHA DE RESTOS A PAGAR EM QUE O EMPENHO ESTÁ LANÇADO!");
    };
    return t;
}

}  // namespace

const TipoContaCorrente& INSCRICAO_RP_NAO_PROCESSADO() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
