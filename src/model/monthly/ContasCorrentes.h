// The Contas Correntes document: the month's movement of every current account, as records of 34 kinds.
// The root holds `Descritor` and one `ContasCorrentes` element; every record is a direct child of that
// element, in the order the generators append them (kind after kind).
#pragma once

#include <span>

#include "model/monthly/Comuns.h"

namespace mensal {

// ---- children of the records ---------------------------------------------------------------------------

XML_TEXT(ClassificacaoEconomicaReceita)
XML_TEXT(Funcao)
XML_TEXT(SubFuncao)
XML_TEXT(Programa)
XML_TEXT(Acao)
// Kinds 7, 8 and 26 name the expense classification so; kinds 9 and 27 name it `ClassificacaoDespesa`.
XML_TEXT(ClassificacaoEconomicaDespesa)
XML_TEXT(ClassificacaoDespesa)
XML_TEXT(DataPublicacaoAto)
XML_TEXT(TipoEmpenho)
XML_TEXT(RegimeDespesa)
XML_TEXT(DespesaSemLicitacao)
XML_TEXT(DataEmissao)
XML_TEXT(DataEmissaoReforco)
XML_TEXT(DataEmissaoAnulacao)
XML_TEXT(DataVencimento)
XML_TEXT(DataInscricao)
XML_TEXT(DataPagamento)
XML_TEXT(DataCancelamento)
XML_TEXT(MesDia)
XML_TEXT(DataPrestacaoContas)
XML_TEXT(DataDevolucao)
XML_TEXT(DataConcessao)
XML_TEXT(DataRecebimento)
XML_TEXT(DataQuitacao)
XML_TEXT(DataLiquidacao)
XML_TEXT(ExercicioCompetencia)
XML_TEXT(Data)
XML_INT(Mes)
XML_INT(GrupoDespesa)
XML_INT(PeriodoAplicacao)
XML_INT(Orgao)
// Simple children of kinds 33 and 34; kinds 30 and 32 are records of these names.
XML_INT(OrgaoConcessor)
XML_INT(OrgaoRecebedor)
XML_INT(CodigoContribuicao)

XML_COMPLEX(EntidadeOrcamentaria, TXMLEntidadeOrcamentaria_t)
XML_COMPLEX(NumeroEmpenho, TXMLNumeroEmpenho_t)
XML_COMPLEX(NumeroConvenio, TXMLNumeroConvenio_t)
XML_COMPLEX(NumeroContrato, TXMLNumeroContrato_t)
XML_COMPLEX(DespesaComLicitacao, TXMLDespesaComLicitacao_t)
XML_COMPLEX(Credor, TXMLIdentificacaoCredor_t)
XML_COMPLEX(Credor, TXMLIdentificacaoCadastral_t)

// ---- the 34 records: what identifies each kind's current account, in declared order ----------------
// Every record ends with `ContaContabil` and `MovimentoContabil`.

template <class Self, template <class> class... Identificacao>
using TXMLRegistroCC = TXMLBinding<Self, Identificacao..., Text_ContaContabil,
                                   Complex_MovimentoContabil_TXMLMovimentoContabil_t>;

// clang-format off
struct TXMLCC_DisponibilidadeFinanceira_t : TXMLRegistroCC<TXMLCC_DisponibilidadeFinanceira_t,
    Text_FonteRecursos, Text_CodigoAplicacao, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 2. Text_DVAgencia and Text_DVContaCorrente are elements of their own, each right after the
// number it belongs to, so neither may be joined to that number. All five bank fields are text,
// which lets leading zeros stand, as in an agency 0012.
struct TXMLCC_DomicilioBancario_t : TXMLRegistroCC<TXMLCC_DomicilioBancario_t,
    Text_Banco, Text_Agencia, Text_DVAgencia, Text_ContaCorrente, Text_DVContaCorrente, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 3. The one record whose Credor is a TXMLIdentificacaoCredor_t; wherever else a record has a
// Credor child, it is a TXMLIdentificacaoCadastral_t. Both bind the same element name, so the type
// suffix in the binding's name is what tells them apart.
struct TXMLCC_CredorFornecedor_t : TXMLRegistroCC<TXMLCC_CredorFornecedor_t,
    Complex_Credor_TXMLIdentificacaoCredor_t, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 4. Identified by the revenue classification and the entity alone: one classification fed by
// two funding sources is a single account here, but two accounts in kind 5.
struct TXMLCC_IdentificadorReceitas_t : TXMLRegistroCC<TXMLCC_IdentificadorReceitas_t,
    Text_ClassificacaoEconomicaReceita, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 5. Puts the pair FonteRecursos and CodigoAplicacao between the classification and the
// entity; kinds 6 and 18 start with the same three children and then add a period.
struct TXMLCC_ReceitaArrecadar_t : TXMLRegistroCC<TXMLCC_ReceitaArrecadar_t,
    Text_ClassificacaoEconomicaReceita, Text_FonteRecursos, Text_CodigoAplicacao, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 6. Kind 5 plus Mes, placed before Entidade. The month is part of the account's identity, so
// a forecast spread over 12 months takes 12 records for one classification, source and entity.
struct TXMLCC_PrevisaoReceitaOrcamentaria_t : TXMLRegistroCC<TXMLCC_PrevisaoReceitaOrcamentaria_t,
    Text_ClassificacaoEconomicaReceita, Text_FonteRecursos, Text_CodigoAplicacao, Int_Mes, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 7. The entity comes first, as the complex EntidadeOrcamentaria, and there is no
// Int_Entidade at the end; a record in this header has one or the other, not both. Kind 27 has the
// same children in the same order except for the name of the expense classification.
struct TXMLCC_DotacaoOrcamentaria_t : TXMLRegistroCC<TXMLCC_DotacaoOrcamentaria_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Text_Funcao, Text_SubFuncao, Text_Programa, Text_Acao, Text_ClassificacaoEconomicaDespesa, Text_FonteRecursos,
    Text_CodigoAplicacao> { using TXMLBinding::TXMLBinding; };
// Kind 8. The children of kind 7 with DataPublicacaoAto added after them, so changes to one
// appropriation published on two dates are two accounts. A child added to kind 7 does not reach
// this record; the two lists are kept apart.
struct TXMLCC_AlteracaoDotacaoOrcamentaria_t : TXMLRegistroCC<TXMLCC_AlteracaoDotacaoOrcamentaria_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Text_Funcao, Text_SubFuncao, Text_Programa, Text_Acao, Text_ClassificacaoEconomicaDespesa, Text_FonteRecursos,
    Text_CodigoAplicacao, Text_DataPublicacaoAto> { using TXMLBinding::TXMLBinding; };
// Kind 9. The longest record: 15 identifying children and the two common ones, 17 in all.
// DespesaComLicitacao is a complex element and DespesaSemLicitacao a text one, and both are
// declared, in that order; the type itself does not make them exclude each other. The expense
// classification here is ClassificacaoDespesa, not the longer name used by kinds 7, 8 and 26.
struct TXMLCC_EmissaoEmpenho_t : TXMLRegistroCC<TXMLCC_EmissaoEmpenho_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Text_TipoEmpenho, Text_Funcao, Text_SubFuncao, Text_Programa, Text_Acao, Text_ClassificacaoDespesa,
    Text_FonteRecursos, Text_CodigoAplicacao, Complex_Credor_TXMLIdentificacaoCadastral_t, Text_RegimeDespesa, Complex_DespesaComLicitacao_TXMLDespesaComLicitacao_t, Text_DespesaSemLicitacao,
    Text_DataEmissao> { using TXMLBinding::TXMLBinding; };
// Kind 10. First of seven records with one shape: budget entity, commitment number and one date.
// The others are kinds 11, 14, 15, 16, 17 and 29. They differ just in the date's element name, so
// a record copied from one kind to another must have that child changed too.
struct TXMLCC_ReforcoEmpenho_t : TXMLRegistroCC<TXMLCC_ReforcoEmpenho_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Text_DataEmissaoReforco> { using TXMLBinding::TXMLBinding; };
// Kind 11. Same shape as kind 10, with DataEmissaoAnulacao as the date. Two annulments of one
// commitment on different days are two accounts; two on the same day share one.
struct TXMLCC_AnulacaoEmpenho_t : TXMLRegistroCC<TXMLCC_AnulacaoEmpenho_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Text_DataEmissaoAnulacao> { using TXMLBinding::TXMLBinding; };
// Kind 12, the last whose number equals its list position. It has no commitment and no full
// expense classification: the integer GrupoDespesa stands in that place, followed by the month, so
// each group has its own account per month.
struct TXMLCC_CronogramaDesembolsoMensal_t : TXMLRegistroCC<TXMLCC_CronogramaDesembolsoMensal_t,
    Text_FonteRecursos, Text_CodigoAplicacao, Int_GrupoDespesa, Int_Mes, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 14, at list position 13: there is no kind 13, so from here on the kind is the position plus
// one. A commitment due in three instalments on three dates has three accounts.
struct TXMLCC_VencimentoEmpenho_t : TXMLRegistroCC<TXMLCC_VencimentoEmpenho_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Text_DataVencimento> { using TXMLBinding::TXMLBinding; };
// Kind 15, at position 14. The date is DataInscricao; entity and commitment number are the same
// complex types as in the other commitment records, so one commitment can be matched across the
// kinds by them.
struct TXMLCC_InscricaoRPNaoProcessado_t : TXMLRegistroCC<TXMLCC_InscricaoRPNaoProcessado_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Text_DataInscricao> { using TXMLBinding::TXMLBinding; };
// Kind 16, at position 15. DataPagamento is also a child of kind 19, but there it follows
// PeriodoAplicacao and is not the last identifying child.
struct TXMLCC_PagamentoEmpenho_t : TXMLRegistroCC<TXMLCC_PagamentoEmpenho_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Text_DataPagamento> { using TXMLBinding::TXMLBinding; };
// Kind 17, at position 16. Dated by DataCancelamento, so a balance cancelled in two steps on two
// days gives two accounts for the same commitment.
struct TXMLCC_CancelamentoRP_t : TXMLRegistroCC<TXMLCC_CancelamentoRP_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Text_DataCancelamento> { using TXMLBinding::TXMLBinding; };
// Kind 18, at position 17. Kind 6 with MesDia in place of Mes. MesDia is text where Mes is an
// integer, so the two are not interchangeable; each day with revenue has an account of its own.
struct TXMLCC_ArrecadacaoDiaria_t : TXMLRegistroCC<TXMLCC_ArrecadacaoDiaria_t,
    Text_ClassificacaoEconomicaReceita, Text_FonteRecursos, Text_CodigoAplicacao, Text_MesDia, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 19, at position 18. First of the three records that add a Credor to a commitment.
// PeriodoAplicacao, an integer, comes before the date here and is absent from kinds 20 and 21.
struct TXMLCC_ConcessaoAdiantamentos_t : TXMLRegistroCC<TXMLCC_ConcessaoAdiantamentos_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Int_PeriodoAplicacao, Text_DataPagamento, Complex_Credor_TXMLIdentificacaoCadastral_t> { using TXMLBinding::TXMLBinding; };
// Kind 20, at position 19. Uses DataPrestacaoContas as its date, so one advance accounted for on
// two days has two accounts here against a single one in kind 19.
struct TXMLCC_UtilizadoAdiantamentos_t : TXMLRegistroCC<TXMLCC_UtilizadoAdiantamentos_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Text_DataPrestacaoContas, Complex_Credor_TXMLIdentificacaoCadastral_t> { using TXMLBinding::TXMLBinding; };
// Kind 21, at position 20. Same shape as kind 20, with DataDevolucao as the date. In both, Credor
// comes after the date, whereas the agreement records, kinds 22 to 24, begin with it.
struct TXMLCC_DevolucaoAdiantamentos_t : TXMLRegistroCC<TXMLCC_DevolucaoAdiantamentos_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Text_DataDevolucao, Complex_Credor_TXMLIdentificacaoCadastral_t> { using TXMLBinding::TXMLBinding; };
// Kind 22, at position 21. Kinds 22, 23 and 24 share one shape: creditor, agreement number, a
// date, entity. As these are not commitments, the entity is the plain integer at the end.
struct TXMLCC_ConcessaoConvenios_t : TXMLRegistroCC<TXMLCC_ConcessaoConvenios_t,
    Complex_Credor_TXMLIdentificacaoCadastral_t, Complex_NumeroConvenio_TXMLNumeroConvenio_t, Text_DataConcessao, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 23, at position 22. Differs from kind 22 in DataRecebimento alone. An agreement received in
// two parts on different days has two accounts here, and still one in kind 22 if it was granted on
// one day.
struct TXMLCC_RecebimentoConvenios_t : TXMLRegistroCC<TXMLCC_RecebimentoConvenios_t,
    Complex_Credor_TXMLIdentificacaoCadastral_t, Complex_NumeroConvenio_TXMLNumeroConvenio_t, Text_DataRecebimento, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 24, at position 23. The last of the agreement trio, dated by DataQuitacao.
struct TXMLCC_QuitacaoConvenios_t : TXMLRegistroCC<TXMLCC_QuitacaoConvenios_t,
    Complex_Credor_TXMLIdentificacaoCadastral_t, Complex_NumeroConvenio_TXMLNumeroConvenio_t, Text_DataQuitacao, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 25, at position 24. No date among the children: a contract has one account per creditor and
// entity, and its movement of several days falls on that same account.
struct TXMLCC_Contratos_t : TXMLRegistroCC<TXMLCC_Contratos_t,
    Complex_Credor_TXMLIdentificacaoCadastral_t, Complex_NumeroContrato_TXMLNumeroContrato_t, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 26, at position 25. NumeroProcessoNoOrgao stands where kind 9 has the commitment number,
// and the classification goes by the longer name of kinds 7 and 8. DataEmissao is the same element
// as in kind 9.
struct TXMLCC_PreEmpenho_t : TXMLRegistroCC<TXMLCC_PreEmpenho_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Text_NumeroProcessoNoOrgao, Text_Funcao, Text_SubFuncao, Text_Programa, Text_Acao, Text_ClassificacaoEconomicaDespesa,
    Text_FonteRecursos, Text_CodigoAplicacao, Text_DataEmissao> { using TXMLBinding::TXMLBinding; };
// Kind 27, at position 26. It mirrors kind 7 child by child, but names the classification
// ClassificacaoDespesa as kind 9 does. The two records therefore cannot share one type, although
// their values line up.
struct TXMLCC_DotacaoUtilizada_t : TXMLRegistroCC<TXMLCC_DotacaoUtilizada_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Text_Funcao, Text_SubFuncao, Text_Programa, Text_Acao, Text_ClassificacaoDespesa, Text_FonteRecursos,
    Text_CodigoAplicacao> { using TXMLBinding::TXMLBinding; };
// Kind 28, at position 27. Entity and commitment number without a date: the events that kinds 10,
// 11, 16 and 29 split by day meet here in one account per commitment.
struct TXMLCC_EmpenhoEmitido_t : TXMLRegistroCC<TXMLCC_EmpenhoEmitido_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t> { using TXMLBinding::TXMLBinding; };
// Kind 29, at position 28. The last of the dated commitment records, with DataLiquidacao. It is
// apart from kinds 14 to 17 because the order follows the kind numbers, not the shape.
struct TXMLCC_LiquidacaoEmpenho_t : TXMLRegistroCC<TXMLCC_LiquidacaoEmpenho_t,
    Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t, Text_DataLiquidacao> { using TXMLBinding::TXMLBinding; };
// Kind 30, at position 29. Int_Orgao is the other body and Int_Entidade the reporting entity; both
// are integers, so swapping them would still compile. The record's name is also that of a simple
// child of kinds 33 and 34, which is bound as Int_OrgaoRecebedor and does not clash with this
// list.
struct TXMLCC_OrgaoRecebedor_t : TXMLRegistroCC<TXMLCC_OrgaoRecebedor_t,
    Int_Orgao, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 31, at position 30. Carries the functional classification from Funcao to Acao, but no
// expense classification and no EntidadeOrcamentaria, unlike kinds 7 and 27. Orgao and Entidade
// close it as in kinds 30 and 32.
struct TXMLCC_TransferenciaPrevidenciaria_t : TXMLRegistroCC<TXMLCC_TransferenciaPrevidenciaria_t,
    Text_Funcao, Text_SubFuncao, Text_Programa, Text_Acao, Text_FonteRecursos, Text_CodigoAplicacao, Int_Orgao, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 32, at position 31. Its children are exactly those of kind 30. It remains a type of its own
// because the element name, and so the kind, is what separates the two in the document.
struct TXMLCC_OrgaoConcessor_t : TXMLRegistroCC<TXMLCC_OrgaoConcessor_t,
    Int_Orgao, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 33, at position 32. Both bodies appear, granting first and receiving second, each under its
// own element instead of the common Orgao. Mes makes it one account per month of the schedule.
struct TXMLCC_CronogramaTransferenciasFinanceiras_t : TXMLRegistroCC<TXMLCC_CronogramaTransferenciasFinanceiras_t,
    Int_OrgaoConcessor, Int_OrgaoRecebedor, Text_FonteRecursos, Text_CodigoAplicacao, Int_Mes, Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 34, at position 33. Kind 33 with CodigoContribuicao and ExercicioCompetencia inserted
// between CodigoAplicacao and Mes. ExercicioCompetencia is text while the code and the month are
// integers.
struct TXMLCC_CronogramaTransferenciasPrevidenciarias_t : TXMLRegistroCC<TXMLCC_CronogramaTransferenciasPrevidenciarias_t,
    Int_OrgaoConcessor, Int_OrgaoRecebedor, Text_FonteRecursos, Text_CodigoAplicacao, Int_CodigoContribuicao, Text_ExercicioCompetencia, Int_Mes,
    Int_Entidade> { using TXMLBinding::TXMLBinding; };
// Kind 35, at position 34, the last. The contract number comes after the funding pair, not right
// after Credor as in kind 25, and the date element is plainly named Data.
struct TXMLCC_AntecipacaoReceitaOrcamentaria_t : TXMLRegistroCC<TXMLCC_AntecipacaoReceitaOrcamentaria_t,
    Complex_Credor_TXMLIdentificacaoCadastral_t, Text_FonteRecursos, Text_CodigoAplicacao, Complex_NumeroContrato_TXMLNumeroContrato_t, Text_Data, Int_Entidade> { using TXMLBinding::TXMLBinding; };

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

XML_LIST(DisponibilidadeFinanceira, TXMLCC_DisponibilidadeFinanceira_t)
XML_LIST(DomicilioBancario, TXMLCC_DomicilioBancario_t)
XML_LIST(CredorFornecedor, TXMLCC_CredorFornecedor_t)
XML_LIST(IdentificadorReceitas, TXMLCC_IdentificadorReceitas_t)
XML_LIST(ReceitaArrecadar, TXMLCC_ReceitaArrecadar_t)
XML_LIST(PrevisaoReceitaOrcamentaria, TXMLCC_PrevisaoReceitaOrcamentaria_t)
XML_LIST(DotacaoOrcamentaria, TXMLCC_DotacaoOrcamentaria_t)
XML_LIST(AlteracaoDotacaoOrcamentaria, TXMLCC_AlteracaoDotacaoOrcamentaria_t)
XML_LIST(EmissaoEmpenho, TXMLCC_EmissaoEmpenho_t)
XML_LIST(ReforcoEmpenho, TXMLCC_ReforcoEmpenho_t)
XML_LIST(AnulacaoEmpenho, TXMLCC_AnulacaoEmpenho_t)
XML_LIST(CronogramaDesembolsoMensal, TXMLCC_CronogramaDesembolsoMensal_t)
XML_LIST(VencimentoEmpenho, TXMLCC_VencimentoEmpenho_t)
XML_LIST(InscricaoRPNaoProcessado, TXMLCC_InscricaoRPNaoProcessado_t)
XML_LIST(PagamentoEmpenho, TXMLCC_PagamentoEmpenho_t)
XML_LIST(CancelamentoRP, TXMLCC_CancelamentoRP_t)
XML_LIST(ArrecadacaoDiaria, TXMLCC_ArrecadacaoDiaria_t)
XML_LIST(ConcessaoAdiantamentos, TXMLCC_ConcessaoAdiantamentos_t)
XML_LIST(UtilizadoAdiantamentos, TXMLCC_UtilizadoAdiantamentos_t)
XML_LIST(DevolucaoAdiantamentos, TXMLCC_DevolucaoAdiantamentos_t)
XML_LIST(ConcessaoConvenios, TXMLCC_ConcessaoConvenios_t)
XML_LIST(RecebimentoConvenios, TXMLCC_RecebimentoConvenios_t)
XML_LIST(QuitacaoConvenios, TXMLCC_QuitacaoConvenios_t)
XML_LIST(Contratos, TXMLCC_Contratos_t)
XML_LIST(PreEmpenho, TXMLCC_PreEmpenho_t)
XML_LIST(DotacaoUtilizada, TXMLCC_DotacaoUtilizada_t)
XML_LIST(EmpenhoEmitido, TXMLCC_EmpenhoEmitido_t)
XML_LIST(LiquidacaoEmpenho, TXMLCC_LiquidacaoEmpenho_t)
XML_LIST(OrgaoRecebedor, TXMLCC_OrgaoRecebedor_t)
XML_LIST(TransferenciaPrevidenciaria, TXMLCC_TransferenciaPrevidenciaria_t)
XML_LIST(OrgaoConcessor, TXMLCC_OrgaoConcessor_t)
XML_LIST(CronogramaTransferenciasFinanceiras, TXMLCC_CronogramaTransferenciasFinanceiras_t)
XML_LIST(CronogramaTransferenciasPrevidenciarias, TXMLCC_CronogramaTransferenciasPrevidenciarias_t)
XML_LIST(AntecipacaoReceitaOrcamentaria, TXMLCC_AntecipacaoReceitaOrcamentaria_t)

struct TXMLListaContasCorrentes_t : TXMLBinding<TXMLListaContasCorrentes_t,
    List_DisponibilidadeFinanceira_TXMLCC_DisponibilidadeFinanceira_t, List_DomicilioBancario_TXMLCC_DomicilioBancario_t, List_CredorFornecedor_TXMLCC_CredorFornecedor_t, List_IdentificadorReceitas_TXMLCC_IdentificadorReceitas_t, List_ReceitaArrecadar_TXMLCC_ReceitaArrecadar_t, List_PrevisaoReceitaOrcamentaria_TXMLCC_PrevisaoReceitaOrcamentaria_t, List_DotacaoOrcamentaria_TXMLCC_DotacaoOrcamentaria_t, List_AlteracaoDotacaoOrcamentaria_TXMLCC_AlteracaoDotacaoOrcamentaria_t, List_EmissaoEmpenho_TXMLCC_EmissaoEmpenho_t, List_ReforcoEmpenho_TXMLCC_ReforcoEmpenho_t, List_AnulacaoEmpenho_TXMLCC_AnulacaoEmpenho_t, List_CronogramaDesembolsoMensal_TXMLCC_CronogramaDesembolsoMensal_t, List_VencimentoEmpenho_TXMLCC_VencimentoEmpenho_t, List_InscricaoRPNaoProcessado_TXMLCC_InscricaoRPNaoProcessado_t, List_PagamentoEmpenho_TXMLCC_PagamentoEmpenho_t, List_CancelamentoRP_TXMLCC_CancelamentoRP_t, List_ArrecadacaoDiaria_TXMLCC_ArrecadacaoDiaria_t,
    List_ConcessaoAdiantamentos_TXMLCC_ConcessaoAdiantamentos_t, List_UtilizadoAdiantamentos_TXMLCC_UtilizadoAdiantamentos_t, List_DevolucaoAdiantamentos_TXMLCC_DevolucaoAdiantamentos_t, List_ConcessaoConvenios_TXMLCC_ConcessaoConvenios_t, List_RecebimentoConvenios_TXMLCC_RecebimentoConvenios_t, List_QuitacaoConvenios_TXMLCC_QuitacaoConvenios_t, List_Contratos_TXMLCC_Contratos_t, List_PreEmpenho_TXMLCC_PreEmpenho_t, List_DotacaoUtilizada_TXMLCC_DotacaoUtilizada_t, List_EmpenhoEmitido_TXMLCC_EmpenhoEmitido_t, List_LiquidacaoEmpenho_TXMLCC_LiquidacaoEmpenho_t, List_OrgaoRecebedor_TXMLCC_OrgaoRecebedor_t, List_TransferenciaPrevidenciaria_TXMLCC_TransferenciaPrevidenciaria_t, List_OrgaoConcessor_TXMLCC_OrgaoConcessor_t, List_CronogramaTransferenciasFinanceiras_TXMLCC_CronogramaTransferenciasFinanceiras_t, List_CronogramaTransferenciasPrevidenciarias_TXMLCC_CronogramaTransferenciasPrevidenciarias_t, List_AntecipacaoReceitaOrcamentaria_TXMLCC_AntecipacaoReceitaOrcamentaria_t> {
    using TXMLBinding::TXMLBinding;
};
// clang-format on
using TXMLListaContasCorrentes_tList = TXMLList<TXMLListaContasCorrentes_t>;

// Bound as a list although the document holds a single ContasCorrentes element: the kinds are
// separate lists inside that one entry, so a generator adds records of all kinds to the same entry
// and does not append one per kind.
XML_LIST(ContasCorrentes, TXMLListaContasCorrentes_t)

struct TXMLDetalheMovimentoMensal_t
    : TXMLBinding<TXMLDetalheMovimentoMensal_t, Complex_Descritor_TXMLDescritorContabil_t,
                  List_ContasCorrentes_TXMLListaContasCorrentes_t> {
    using TXMLBinding::TXMLBinding;
};

// The kinds as data, in kind order: each kind's record element and its children.
struct TTipoContaCorrente {
    // Not an index into the table: kinds 1 to 12 sit at tipo - 1, kinds 14 to 35 at tipo - 2. Kind
    // 14 is entry 12 and kind 35 is entry 33.
    int tipo;  // 1 to 12 and 14 to 35; there is no kind 13
    // A view that does not own its text; it refers to the name held by the list's binding.
    std::string_view elemento;
    // Also a view, in declared order. The last two entries are the common ContaContabil and
    // MovimentoContabil, so the identifying children are the ones before them: for kind 28, the
    // first 2 of 4.
    std::span<const TXMLChildInfo> filhos;
};

// The 34 kinds, position 0 holding kind 1.
std::span<const TTipoContaCorrente> TIPOS_CONTA_CORRENTE();

}  // namespace mensal
