// The Contas Correntes document: the month's movement of every current account, as records of 34 kinds.
// The root holds `Descritor` and one `ContasCorrentes` element; every record is a direct child of that
// element, in the order the generators append them (kind after kind).
#pragma once

#include <span>

#include "model/monthly/Comuns.h"

// ---- children of the records ---------------------------------------------------------------------------

XML_TEXT_CHILD(ClassificacaoEconomicaReceita_, ClassificacaoEconomicaReceita, "ClassificacaoEconomicaReceita")
XML_TEXT_CHILD(Funcao_, Funcao, "Funcao")
XML_TEXT_CHILD(SubFuncao_, SubFuncao, "SubFuncao")
XML_TEXT_CHILD(Programa_, Programa, "Programa")
XML_TEXT_CHILD(Acao_, Acao, "Acao")
// Kinds 7, 8 and 26 name the expense classification so; kinds 9 and 27 name it `ClassificacaoDespesa`.
XML_TEXT_CHILD(ClassificacaoEconomicaDespesa_, ClassificacaoEconomicaDespesa, "ClassificacaoEconomicaDespesa")
XML_TEXT_CHILD(ClassificacaoDespesa_, ClassificacaoDespesa, "ClassificacaoDespesa")
XML_TEXT_CHILD(DataPublicacaoAto_, DataPublicacaoAto, "DataPublicacaoAto")
XML_TEXT_CHILD(TipoEmpenho_, TipoEmpenho, "TipoEmpenho")
XML_TEXT_CHILD(RegimeDespesa_, RegimeDespesa, "RegimeDespesa")
XML_TEXT_CHILD(DespesaSemLicitacao_, DespesaSemLicitacao, "DespesaSemLicitacao")
XML_TEXT_CHILD(DataEmissao_, DataEmissao, "DataEmissao")
XML_TEXT_CHILD(DataEmissaoReforco_, DataEmissaoReforco, "DataEmissaoReforco")
XML_TEXT_CHILD(DataEmissaoAnulacao_, DataEmissaoAnulacao, "DataEmissaoAnulacao")
XML_TEXT_CHILD(DataVencimento_, DataVencimento, "DataVencimento")
XML_TEXT_CHILD(DataInscricao_, DataInscricao, "DataInscricao")
XML_TEXT_CHILD(DataPagamento_, DataPagamento, "DataPagamento")
XML_TEXT_CHILD(DataCancelamento_, DataCancelamento, "DataCancelamento")
XML_TEXT_CHILD(MesDia_, MesDia, "MesDia")
XML_TEXT_CHILD(DataPrestacaoContas_, DataPrestacaoContas, "DataPrestacaoContas")
XML_TEXT_CHILD(DataDevolucao_, DataDevolucao, "DataDevolucao")
XML_TEXT_CHILD(DataConcessao_, DataConcessao, "DataConcessao")
XML_TEXT_CHILD(DataRecebimento_, DataRecebimento, "DataRecebimento")
XML_TEXT_CHILD(DataQuitacao_, DataQuitacao, "DataQuitacao")
XML_TEXT_CHILD(DataLiquidacao_, DataLiquidacao, "DataLiquidacao")
XML_TEXT_CHILD(ExercicioCompetencia_, ExercicioCompetencia, "ExercicioCompetencia")
XML_TEXT_CHILD(Data_, Data, "Data")
XML_INTEGER_CHILD(Mes_, Mes, "Mes")
XML_INTEGER_CHILD(GrupoDespesa_, GrupoDespesa, "GrupoDespesa")
XML_INTEGER_CHILD(PeriodoAplicacao_, PeriodoAplicacao, "PeriodoAplicacao")
XML_INTEGER_CHILD(Orgao_, Orgao, "Orgao")
// Simple children of kinds 33 and 34; kinds 30 and 32 are records of these names.
XML_INTEGER_CHILD(OrgaoConcessor_, OrgaoConcessor, "OrgaoConcessor")
XML_INTEGER_CHILD(OrgaoRecebedor_, OrgaoRecebedor, "OrgaoRecebedor")
XML_INTEGER_CHILD(CodigoContribuicao_, CodigoContribuicao, "CodigoContribuicao")

XML_COMPLEX_CHILD(EntidadeOrcamentaria_, EntidadeOrcamentaria, "EntidadeOrcamentaria",
                  TXMLEntidadeOrcamentaria_t)
XML_COMPLEX_CHILD(NumeroEmpenho_, NumeroEmpenho, "NumeroEmpenho", TXMLNumeroEmpenho_t)
XML_COMPLEX_CHILD(NumeroConvenio_, NumeroConvenio, "NumeroConvenio", TXMLNumeroConvenio_t)
XML_COMPLEX_CHILD(NumeroContrato_, NumeroContrato, "NumeroContrato", TXMLNumeroContrato_t)
XML_COMPLEX_CHILD(DespesaComLicitacao_, DespesaComLicitacao, "DespesaComLicitacao", TXMLDespesaComLicitacao_t)
XML_COMPLEX_CHILD(CredorFornecedor_Credor_, Credor, "Credor", TXMLIdentificacaoCredor_t)
XML_COMPLEX_CHILD(Credor_, Credor, "Credor", TXMLIdentificacaoCadastral_t)

// ---- the 34 records: what identifies each kind's current account, in declared order ----------------
// Every record ends with `ContaContabil` and `MovimentoContabil`.

template <class Self, template <class> class... Identificacao>
using TXMLRegistroCC = TXMLBinding<Self, Identificacao..., ContaContabil_, MovimentoContabil_>;

// clang-format off
struct TXMLCC_DisponibilidadeFinanceira_t : TXMLRegistroCC<TXMLCC_DisponibilidadeFinanceira_t,
    FonteRecursos_, CodigoAplicacao_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_DomicilioBancario_t : TXMLRegistroCC<TXMLCC_DomicilioBancario_t,
    Banco_, Agencia_, DVAgencia_, ContaCorrente_, DVContaCorrente_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_CredorFornecedor_t : TXMLRegistroCC<TXMLCC_CredorFornecedor_t,
    CredorFornecedor_Credor_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_IdentificadorReceitas_t : TXMLRegistroCC<TXMLCC_IdentificadorReceitas_t,
    ClassificacaoEconomicaReceita_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_ReceitaArrecadar_t : TXMLRegistroCC<TXMLCC_ReceitaArrecadar_t,
    ClassificacaoEconomicaReceita_, FonteRecursos_, CodigoAplicacao_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_PrevisaoReceitaOrcamentaria_t : TXMLRegistroCC<TXMLCC_PrevisaoReceitaOrcamentaria_t,
    ClassificacaoEconomicaReceita_, FonteRecursos_, CodigoAplicacao_, Mes_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_DotacaoOrcamentaria_t : TXMLRegistroCC<TXMLCC_DotacaoOrcamentaria_t,
    EntidadeOrcamentaria_, Funcao_, SubFuncao_, Programa_, Acao_, ClassificacaoEconomicaDespesa_, FonteRecursos_,
    CodigoAplicacao_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_AlteracaoDotacaoOrcamentaria_t : TXMLRegistroCC<TXMLCC_AlteracaoDotacaoOrcamentaria_t,
    EntidadeOrcamentaria_, Funcao_, SubFuncao_, Programa_, Acao_, ClassificacaoEconomicaDespesa_, FonteRecursos_,
    CodigoAplicacao_, DataPublicacaoAto_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_EmissaoEmpenho_t : TXMLRegistroCC<TXMLCC_EmissaoEmpenho_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, TipoEmpenho_, Funcao_, SubFuncao_, Programa_, Acao_, ClassificacaoDespesa_,
    FonteRecursos_, CodigoAplicacao_, Credor_, RegimeDespesa_, DespesaComLicitacao_, DespesaSemLicitacao_,
    DataEmissao_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_ReforcoEmpenho_t : TXMLRegistroCC<TXMLCC_ReforcoEmpenho_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, DataEmissaoReforco_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_AnulacaoEmpenho_t : TXMLRegistroCC<TXMLCC_AnulacaoEmpenho_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, DataEmissaoAnulacao_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_CronogramaDesembolsoMensal_t : TXMLRegistroCC<TXMLCC_CronogramaDesembolsoMensal_t,
    FonteRecursos_, CodigoAplicacao_, GrupoDespesa_, Mes_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_VencimentoEmpenho_t : TXMLRegistroCC<TXMLCC_VencimentoEmpenho_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, DataVencimento_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_InscricaoRPNaoProcessado_t : TXMLRegistroCC<TXMLCC_InscricaoRPNaoProcessado_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, DataInscricao_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_PagamentoEmpenho_t : TXMLRegistroCC<TXMLCC_PagamentoEmpenho_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, DataPagamento_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_CancelamentoRP_t : TXMLRegistroCC<TXMLCC_CancelamentoRP_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, DataCancelamento_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_ArrecadacaoDiaria_t : TXMLRegistroCC<TXMLCC_ArrecadacaoDiaria_t,
    ClassificacaoEconomicaReceita_, FonteRecursos_, CodigoAplicacao_, MesDia_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_ConcessaoAdiantamentos_t : TXMLRegistroCC<TXMLCC_ConcessaoAdiantamentos_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, PeriodoAplicacao_, DataPagamento_, Credor_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_UtilizadoAdiantamentos_t : TXMLRegistroCC<TXMLCC_UtilizadoAdiantamentos_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, DataPrestacaoContas_, Credor_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_DevolucaoAdiantamentos_t : TXMLRegistroCC<TXMLCC_DevolucaoAdiantamentos_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, DataDevolucao_, Credor_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_ConcessaoConvenios_t : TXMLRegistroCC<TXMLCC_ConcessaoConvenios_t,
    Credor_, NumeroConvenio_, DataConcessao_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_RecebimentoConvenios_t : TXMLRegistroCC<TXMLCC_RecebimentoConvenios_t,
    Credor_, NumeroConvenio_, DataRecebimento_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_QuitacaoConvenios_t : TXMLRegistroCC<TXMLCC_QuitacaoConvenios_t,
    Credor_, NumeroConvenio_, DataQuitacao_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_Contratos_t : TXMLRegistroCC<TXMLCC_Contratos_t,
    Credor_, NumeroContrato_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_PreEmpenho_t : TXMLRegistroCC<TXMLCC_PreEmpenho_t,
    EntidadeOrcamentaria_, NumeroProcessoNoOrgao_, Funcao_, SubFuncao_, Programa_, Acao_, ClassificacaoEconomicaDespesa_,
    FonteRecursos_, CodigoAplicacao_, DataEmissao_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_DotacaoUtilizada_t : TXMLRegistroCC<TXMLCC_DotacaoUtilizada_t,
    EntidadeOrcamentaria_, Funcao_, SubFuncao_, Programa_, Acao_, ClassificacaoDespesa_, FonteRecursos_,
    CodigoAplicacao_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_EmpenhoEmitido_t : TXMLRegistroCC<TXMLCC_EmpenhoEmitido_t,
    EntidadeOrcamentaria_, NumeroEmpenho_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_LiquidacaoEmpenho_t : TXMLRegistroCC<TXMLCC_LiquidacaoEmpenho_t,
    EntidadeOrcamentaria_, NumeroEmpenho_, DataLiquidacao_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_OrgaoRecebedor_t : TXMLRegistroCC<TXMLCC_OrgaoRecebedor_t,
    Orgao_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_TransferenciaPrevidenciaria_t : TXMLRegistroCC<TXMLCC_TransferenciaPrevidenciaria_t,
    Funcao_, SubFuncao_, Programa_, Acao_, FonteRecursos_, CodigoAplicacao_, Orgao_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_OrgaoConcessor_t : TXMLRegistroCC<TXMLCC_OrgaoConcessor_t,
    Orgao_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_CronogramaTransferenciasFinanceiras_t : TXMLRegistroCC<TXMLCC_CronogramaTransferenciasFinanceiras_t,
    OrgaoConcessor_, OrgaoRecebedor_, FonteRecursos_, CodigoAplicacao_, Mes_, Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_CronogramaTransferenciasPrevidenciarias_t : TXMLRegistroCC<TXMLCC_CronogramaTransferenciasPrevidenciarias_t,
    OrgaoConcessor_, OrgaoRecebedor_, FonteRecursos_, CodigoAplicacao_, CodigoContribuicao_, ExercicioCompetencia_, Mes_,
    Entidade_> { using TXMLBinding::TXMLBinding; };
struct TXMLCC_AntecipacaoReceitaOrcamentaria_t : TXMLRegistroCC<TXMLCC_AntecipacaoReceitaOrcamentaria_t,
    Credor_, FonteRecursos_, CodigoAplicacao_, NumeroContrato_, Data_, Entidade_> { using TXMLBinding::TXMLBinding; };

using TXMLCC_DisponibilidadeFinanceira_tList = TXMLList<TXMLCC_DisponibilidadeFinanceira_t>;
using TXMLCC_DomicilioBancario_tList = TXMLList<TXMLCC_DomicilioBancario_t>;
using TXMLCC_CredorFornecedor_tList = TXMLList<TXMLCC_CredorFornecedor_t>;
using TXMLCC_IdentificadorReceitas_tList = TXMLList<TXMLCC_IdentificadorReceitas_t>;
using TXMLCC_ReceitaArrecadar_tList = TXMLList<TXMLCC_ReceitaArrecadar_t>;
using TXMLCC_PrevisaoReceitaOrcamentaria_tList = TXMLList<TXMLCC_PrevisaoReceitaOrcamentaria_t>;
using TXMLCC_DotacaoOrcamentaria_tList = TXMLList<TXMLCC_DotacaoOrcamentaria_t>;
using TXMLCC_AlteracaoDotacaoOrcamentaria_tList = TXMLList<TXMLCC_AlteracaoDotacaoOrcamentaria_t>;
using TXMLCC_EmissaoEmpenho_tList = TXMLList<TXMLCC_EmissaoEmpenho_t>;
using TXMLCC_ReforcoEmpenho_tList = TXMLList<TXMLCC_ReforcoEmpenho_t>;
using TXMLCC_AnulacaoEmpenho_tList = TXMLList<TXMLCC_AnulacaoEmpenho_t>;
using TXMLCC_CronogramaDesembolsoMensal_tList = TXMLList<TXMLCC_CronogramaDesembolsoMensal_t>;
using TXMLCC_VencimentoEmpenho_tList = TXMLList<TXMLCC_VencimentoEmpenho_t>;
using TXMLCC_InscricaoRPNaoProcessado_tList = TXMLList<TXMLCC_InscricaoRPNaoProcessado_t>;
using TXMLCC_PagamentoEmpenho_tList = TXMLList<TXMLCC_PagamentoEmpenho_t>;
using TXMLCC_CancelamentoRP_tList = TXMLList<TXMLCC_CancelamentoRP_t>;
using TXMLCC_ArrecadacaoDiaria_tList = TXMLList<TXMLCC_ArrecadacaoDiaria_t>;
using TXMLCC_ConcessaoAdiantamentos_tList = TXMLList<TXMLCC_ConcessaoAdiantamentos_t>;
using TXMLCC_UtilizadoAdiantamentos_tList = TXMLList<TXMLCC_UtilizadoAdiantamentos_t>;
using TXMLCC_DevolucaoAdiantamentos_tList = TXMLList<TXMLCC_DevolucaoAdiantamentos_t>;
using TXMLCC_ConcessaoConvenios_tList = TXMLList<TXMLCC_ConcessaoConvenios_t>;
using TXMLCC_RecebimentoConvenios_tList = TXMLList<TXMLCC_RecebimentoConvenios_t>;
using TXMLCC_QuitacaoConvenios_tList = TXMLList<TXMLCC_QuitacaoConvenios_t>;
using TXMLCC_Contratos_tList = TXMLList<TXMLCC_Contratos_t>;
using TXMLCC_PreEmpenho_tList = TXMLList<TXMLCC_PreEmpenho_t>;
using TXMLCC_DotacaoUtilizada_tList = TXMLList<TXMLCC_DotacaoUtilizada_t>;
using TXMLCC_EmpenhoEmitido_tList = TXMLList<TXMLCC_EmpenhoEmitido_t>;
using TXMLCC_LiquidacaoEmpenho_tList = TXMLList<TXMLCC_LiquidacaoEmpenho_t>;
using TXMLCC_OrgaoRecebedor_tList = TXMLList<TXMLCC_OrgaoRecebedor_t>;
using TXMLCC_TransferenciaPrevidenciaria_tList = TXMLList<TXMLCC_TransferenciaPrevidenciaria_t>;
using TXMLCC_OrgaoConcessor_tList = TXMLList<TXMLCC_OrgaoConcessor_t>;
using TXMLCC_CronogramaTransferenciasFinanceiras_tList = TXMLList<TXMLCC_CronogramaTransferenciasFinanceiras_t>;
using TXMLCC_CronogramaTransferenciasPrevidenciarias_tList = TXMLList<TXMLCC_CronogramaTransferenciasPrevidenciarias_t>;
using TXMLCC_AntecipacaoReceitaOrcamentaria_tList = TXMLList<TXMLCC_AntecipacaoReceitaOrcamentaria_t>;

// ---- ContasCorrentes: one list per kind, in kind order (positions 1-12 are kinds 1-12, 13-34 kinds 14-35)

XML_LIST_CHILD(L01_, DisponibilidadeFinanceira, "DisponibilidadeFinanceira", TXMLCC_DisponibilidadeFinanceira_t)
XML_LIST_CHILD(L02_, DomicilioBancario, "DomicilioBancario", TXMLCC_DomicilioBancario_t)
XML_LIST_CHILD(L03_, CredorFornecedor, "CredorFornecedor", TXMLCC_CredorFornecedor_t)
XML_LIST_CHILD(L04_, IdentificadorReceitas, "IdentificadorReceitas", TXMLCC_IdentificadorReceitas_t)
XML_LIST_CHILD(L05_, ReceitaArrecadar, "ReceitaArrecadar", TXMLCC_ReceitaArrecadar_t)
XML_LIST_CHILD(L06_, PrevisaoReceitaOrcamentaria, "PrevisaoReceitaOrcamentaria", TXMLCC_PrevisaoReceitaOrcamentaria_t)
XML_LIST_CHILD(L07_, DotacaoOrcamentaria, "DotacaoOrcamentaria", TXMLCC_DotacaoOrcamentaria_t)
XML_LIST_CHILD(L08_, AlteracaoDotacaoOrcamentaria, "AlteracaoDotacaoOrcamentaria", TXMLCC_AlteracaoDotacaoOrcamentaria_t)
XML_LIST_CHILD(L09_, EmissaoEmpenho, "EmissaoEmpenho", TXMLCC_EmissaoEmpenho_t)
XML_LIST_CHILD(L10_, ReforcoEmpenho, "ReforcoEmpenho", TXMLCC_ReforcoEmpenho_t)
XML_LIST_CHILD(L11_, AnulacaoEmpenho, "AnulacaoEmpenho", TXMLCC_AnulacaoEmpenho_t)
XML_LIST_CHILD(L12_, CronogramaDesembolsoMensal, "CronogramaDesembolsoMensal", TXMLCC_CronogramaDesembolsoMensal_t)
XML_LIST_CHILD(L14_, VencimentoEmpenho, "VencimentoEmpenho", TXMLCC_VencimentoEmpenho_t)
XML_LIST_CHILD(L15_, InscricaoRPNaoProcessado, "InscricaoRPNaoProcessado", TXMLCC_InscricaoRPNaoProcessado_t)
XML_LIST_CHILD(L16_, PagamentoEmpenho, "PagamentoEmpenho", TXMLCC_PagamentoEmpenho_t)
XML_LIST_CHILD(L17_, CancelamentoRP, "CancelamentoRP", TXMLCC_CancelamentoRP_t)
XML_LIST_CHILD(L18_, ArrecadacaoDiaria, "ArrecadacaoDiaria", TXMLCC_ArrecadacaoDiaria_t)
XML_LIST_CHILD(L19_, ConcessaoAdiantamentos, "ConcessaoAdiantamentos", TXMLCC_ConcessaoAdiantamentos_t)
XML_LIST_CHILD(L20_, UtilizadoAdiantamentos, "UtilizadoAdiantamentos", TXMLCC_UtilizadoAdiantamentos_t)
XML_LIST_CHILD(L21_, DevolucaoAdiantamentos, "DevolucaoAdiantamentos", TXMLCC_DevolucaoAdiantamentos_t)
XML_LIST_CHILD(L22_, ConcessaoConvenios, "ConcessaoConvenios", TXMLCC_ConcessaoConvenios_t)
XML_LIST_CHILD(L23_, RecebimentoConvenios, "RecebimentoConvenios", TXMLCC_RecebimentoConvenios_t)
XML_LIST_CHILD(L24_, QuitacaoConvenios, "QuitacaoConvenios", TXMLCC_QuitacaoConvenios_t)
XML_LIST_CHILD(L25_, Contratos, "Contratos", TXMLCC_Contratos_t)
XML_LIST_CHILD(L26_, PreEmpenho, "PreEmpenho", TXMLCC_PreEmpenho_t)
XML_LIST_CHILD(L27_, DotacaoUtilizada, "DotacaoUtilizada", TXMLCC_DotacaoUtilizada_t)
XML_LIST_CHILD(L28_, EmpenhoEmitido, "EmpenhoEmitido", TXMLCC_EmpenhoEmitido_t)
XML_LIST_CHILD(L29_, LiquidacaoEmpenho, "LiquidacaoEmpenho", TXMLCC_LiquidacaoEmpenho_t)
XML_LIST_CHILD(L30_, OrgaoRecebedor, "OrgaoRecebedor", TXMLCC_OrgaoRecebedor_t)
XML_LIST_CHILD(L31_, TransferenciaPrevidenciaria, "TransferenciaPrevidenciaria", TXMLCC_TransferenciaPrevidenciaria_t)
XML_LIST_CHILD(L32_, OrgaoConcessor, "OrgaoConcessor", TXMLCC_OrgaoConcessor_t)
XML_LIST_CHILD(L33_, CronogramaTransferenciasFinanceiras, "CronogramaTransferenciasFinanceiras",
               TXMLCC_CronogramaTransferenciasFinanceiras_t)
XML_LIST_CHILD(L34_, CronogramaTransferenciasPrevidenciarias, "CronogramaTransferenciasPrevidenciarias",
               TXMLCC_CronogramaTransferenciasPrevidenciarias_t)
XML_LIST_CHILD(L35_, AntecipacaoReceitaOrcamentaria, "AntecipacaoReceitaOrcamentaria",
               TXMLCC_AntecipacaoReceitaOrcamentaria_t)

struct TXMLListaContasCorrentes_t : TXMLBinding<TXMLListaContasCorrentes_t,
    L01_, L02_, L03_, L04_, L05_, L06_, L07_, L08_, L09_, L10_, L11_, L12_, L14_, L15_, L16_, L17_, L18_,
    L19_, L20_, L21_, L22_, L23_, L24_, L25_, L26_, L27_, L28_, L29_, L30_, L31_, L32_, L33_, L34_, L35_> {
    using TXMLBinding::TXMLBinding;
};
// clang-format on
using TXMLListaContasCorrentes_tList = TXMLList<TXMLListaContasCorrentes_t>;

XML_LIST_CHILD(Lista_ContasCorrentes_, ContasCorrentes, "ContasCorrentes", TXMLListaContasCorrentes_t)

struct TXMLDetalheMovimentoMensal_t
    : TXMLBinding<TXMLDetalheMovimentoMensal_t, Descritor_, Lista_ContasCorrentes_> {
    using TXMLBinding::TXMLBinding;
};

// The kinds as data, in kind order: each kind's record element and its children.
struct TTipoContaCorrente {
    int tipo;  // 1 to 12 and 14 to 35; there is no kind 13
    std::string_view elemento;
    std::span<const TXMLChildInfo> filhos;
};

// The 34 kinds, position 0 holding kind 1.
std::span<const TTipoContaCorrente> TIPOS_CONTA_CORRENTE();
