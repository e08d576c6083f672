// The Cadastros Contábeis document as the register resend writes it: a second binding of the same document,
// next to the monthly one (model/monthly/CadastrosContabeis.h), used by nothing but the resend of another
// entity's registers. Its types share names with the monthly bindings but not their children, so they live in
// a namespace of their own.
//
// Records are not lists here: each one is appended to ListaCadastros as a new child element with the record's
// name (Adiciona...), and the accessor of a kind answers the first record of that kind. Children are written
// in the order the resend first touches them, whatever their declared order (OperacaoCadastro is declared
// first and written last).
#pragma once

#include <string_view>

#include "model/Documento.h"
#include "platform/xml/Binding.h"

namespace UCadastrosContabeis {

// ---- header --------------------------------------------------------------------------------------------

XML_TEXT_NS(gen, AnoExercicio)
XML_TEXT_NS(gen, TipoDocumento)
XML_INT_NS(gen, Entidade)
XML_TEXT_NS(gen, Municipio)
XML_TEXT_NS(gen, DataCriacaoXML)

struct TXMLDescritor_t : TXMLBinding<TXMLDescritor_t, Text_gen_AnoExercicio, Text_gen_TipoDocumento,
                                     Int_gen_Entidade, Text_gen_Municipio, Text_gen_DataCriacaoXML> {
    using TXMLBinding::TXMLBinding;
};

// ---- shared element types ------------------------------------------------------------------------------

XML_TEXT_ATTR(Tipo)
XML_INT_ATTR(Tipo)
XML_TEXT_NS(gen, Numero)
XML_TEXT_NS(gen, Ano)
XML_TEXT_NS(aux, Numero)
XML_TEXT_NS(gen, Logradouro)
XML_TEXT_NS(gen, Bairro)
XML_TEXT_NS(gen, Cidade)
XML_TEXT_NS(gen, UF)
XML_TEXT_NS(gen, CEP)
XML_TEXT_NS(gen, DDD)
XML_TEXT_NS(gen, Banco)
XML_TEXT_NS(gen, Agencia)
XML_TEXT_NS(gen, DVAgencia)
XML_TEXT_NS(gen, ContaCorrente)
XML_TEXT_NS(gen, DVContaCorrente)

struct TXMLCNPJ_t : TXMLBinding<TXMLCNPJ_t, TextAttr_Tipo, Text_gen_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLCPF_t : TXMLBinding<TXMLCPF_t, TextAttr_Tipo, Text_gen_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLIdentificacaoEspecial_t
    : TXMLBinding<TXMLIdentificacaoEspecial_t, TextAttr_Tipo, Text_gen_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLInscricaoGenericaDoc_t : TXMLBinding<TXMLInscricaoGenericaDoc_t, TextAttr_Tipo, Text_gen_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLIdentificacaoInscricaoGenerica_t
    : TXMLBinding<TXMLIdentificacaoInscricaoGenerica_t, TextAttr_Tipo, Text_gen_Numero> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX_NS(gen, CNPJ, TXMLCNPJ_t)
XML_COMPLEX_NS(gen, CPF, TXMLCPF_t)
XML_COMPLEX_NS(gen, IdentificacaoEspecial, TXMLIdentificacaoEspecial_t)
XML_COMPLEX_NS(gen, InscricaoGenerica, TXMLInscricaoGenericaDoc_t)

// The identification of a party: one of four choices, by the party's type code.
struct TXMLIdentificacaoCadastral_t
    : TXMLBinding<TXMLIdentificacaoCadastral_t, Complex_gen_CNPJ_TXMLCNPJ_t, Complex_gen_CPF_TXMLCPF_t,
                  Complex_gen_IdentificacaoEspecial_TXMLIdentificacaoEspecial_t,
                  Complex_gen_InscricaoGenerica_TXMLInscricaoGenericaDoc_t> {
    using TXMLBinding::TXMLBinding;

    // "01" CNPJ, "02" CPF, "03" special identification, any other code (the empty one too) a generic
    // inscription. Only the chosen element is created, with the code in Tipo and the number in gen:Numero.
    void Identifica(std::string_view tipo, std::string_view numero) const {
        auto preenche = [&](auto escolha) {
            escolha.Tipo(tipo);
            escolha.Numero(numero);
        };
        if (tipo == "01")
            preenche(CNPJ());
        else if (tipo == "02")
            preenche(CPF());
        else if (tipo == "03")
            preenche(IdentificacaoEspecial());
        else
            preenche(InscricaoGenerica());
    }
};

struct TXMLEndereco_t : TXMLBinding<TXMLEndereco_t, Text_gen_Logradouro, Text_gen_Bairro, Text_gen_Cidade,
                                    Text_gen_UF, Text_gen_CEP> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLTelefone_t : TXMLBinding<TXMLTelefone_t, Text_gen_DDD, Text_gen_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLContaCorrenteBancaria_t
    : TXMLBinding<TXMLContaCorrenteBancaria_t, Text_gen_Banco, Text_gen_Agencia, Text_gen_DVAgencia,
                  Text_gen_ContaCorrente, Text_gen_DVContaCorrente> {
    using TXMLBinding::TXMLBinding;
};
using TXMLContaCorrenteBancaria_tList = TXMLList<TXMLContaCorrenteBancaria_t>;

struct TXMLNumeroEmpenho_t : TXMLBinding<TXMLNumeroEmpenho_t, Text_gen_Numero, Text_gen_Ano> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroContrato_t : TXMLBinding<TXMLNumeroContrato_t, Text_gen_Numero, Text_gen_Ano> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroConvenio_t : TXMLBinding<TXMLNumeroConvenio_t, Text_gen_Numero, Text_gen_Ano> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLLegislacao_t : TXMLBinding<TXMLLegislacao_t, IntAttr_Tipo, Text_aux_Numero> {
    using TXMLBinding::TXMLBinding;
};

// ---- record children -----------------------------------------------------------------------------------

XML_TEXT(OperacaoCadastro)
XML_INT(CodigoAplicacaoFixo)
XML_INT(CodigoAplicacaoVariavel)
// The FUNDEB pair is spelled as the court's schema spells it (element names are case-sensitive).
XML_INT(CodigoAplicacaoFixoFUNDEB)
XML_INT(CodigoAplicacaoVariavelFUNDEB)
XML_TEXT(NomeCodigoAplicacao)

XML_TEXT(CodigoBanco)
XML_TEXT(NomeBanco)
XML_TEXT(CodigoAgencia)
XML_TEXT(DVCodigoAgencia)
XML_TEXT(NomeAgencia)
XML_TEXT(ContaCorrente)
XML_TEXT(DVContaCorrente)
XML_INT(TipoContaCorrente)
XML_TEXT(NomeContaCorrente)
XML_TEXT(CodigoFonteRecursos)
XML_TEXT(CodigoAplicacao)

XML_COMPLEX(Identificacao, TXMLIdentificacaoCadastral_t)
XML_COMPLEX(InscricaoGenerica, TXMLIdentificacaoInscricaoGenerica_t)
XML_TEXT(Nome)
XML_COMPLEX(Endereco, TXMLEndereco_t)
XML_COMPLEX(Telefone, TXMLTelefone_t)
XML_TEXT(Fornecimento)
XML_LIST(ContaCorrente, TXMLContaCorrenteBancaria_t)

XML_COMPLEX(NumeroEmpenho, TXMLNumeroEmpenho_t)
XML_INT(UnidadeOrcamentaria)
XML_INT(UnidadeExecutora)
XML_COMPLEX(NumeroContrato, TXMLNumeroContrato_t)
XML_TEXT(NumeroProcessoNoOrgao)
XML_TEXT(Historico)

XML_COMPLEX(Numero, TXMLNumeroConvenio_t)
XML_TEXT(TipoConvenio)
XML_TEXT(OrgaoConcedente)
XML_TEXT(FonteRecursos)
XML_COMPLEX(IdentificacaoFavorecido, TXMLIdentificacaoCadastral_t)
XML_COMPLEX(Legislacao, TXMLLegislacao_t)
XML_TEXT(DataAssinatura)
XML_TEXT(DataTermino)
XML_TEXT(Objeto)

XML_TEXT(NumeroTermo)
XML_TEXT(AnoEmissao)
XML_COMPLEX(NumeroConvenio, TXMLNumeroConvenio_t)
XML_TEXT(DescricaoAlteracao)

XML_COMPLEX(Numero, TXMLNumeroContrato_t)
XML_INT(TipoContratacao)
XML_COMPLEX(IdentificacaoContratado, TXMLIdentificacaoCadastral_t)
XML_TEXT(ValorGarantia)

// ---- records -------------------------------------------------------------------------------------------

struct TXMLCodigoAplicacao_t
    : TXMLBinding<TXMLCodigoAplicacao_t, Text_OperacaoCadastro, Int_CodigoAplicacaoFixo,
                  Int_CodigoAplicacaoVariavel, Int_CodigoAplicacaoFixoFUNDEB,
                  Int_CodigoAplicacaoVariavelFUNDEB, Text_NomeCodigoAplicacao> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLDomicilioBancario_t
    : TXMLBinding<TXMLDomicilioBancario_t, Text_OperacaoCadastro, Text_CodigoBanco, Text_NomeBanco,
                  Text_CodigoAgencia, Text_DVCodigoAgencia, Text_NomeAgencia, Text_ContaCorrente,
                  Text_DVContaCorrente, Int_TipoContaCorrente, Text_NomeContaCorrente,
                  Text_CodigoFonteRecursos, Text_CodigoAplicacao> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLCredorFornecedorDevedor_t
    : TXMLBinding<TXMLCredorFornecedorDevedor_t, Text_OperacaoCadastro,
                  Complex_Identificacao_TXMLIdentificacaoCadastral_t,
                  Complex_InscricaoGenerica_TXMLIdentificacaoInscricaoGenerica_t, Text_Nome,
                  Complex_Endereco_TXMLEndereco_t, Complex_Telefone_TXMLTelefone_t, Text_Fornecimento,
                  List_ContaCorrente_TXMLContaCorrenteBancaria_t> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLInscricaoGenerica_t
    : TXMLBinding<TXMLInscricaoGenerica_t, Text_OperacaoCadastro,
                  Complex_InscricaoGenerica_TXMLIdentificacaoInscricaoGenerica_t, Text_Nome> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLHistoricoEmpenho_t
    : TXMLBinding<TXMLHistoricoEmpenho_t, Text_OperacaoCadastro, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t,
                  Int_UnidadeOrcamentaria, Int_UnidadeExecutora, Complex_NumeroContrato_TXMLNumeroContrato_t,
                  Text_NumeroProcessoNoOrgao, Text_Historico> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLConvenioInicial_t
    : TXMLBinding<TXMLConvenioInicial_t, Text_OperacaoCadastro, Complex_Numero_TXMLNumeroConvenio_t,
                  Text_TipoConvenio, Text_OrgaoConcedente, Text_FonteRecursos, Text_CodigoAplicacao,
                  Complex_IdentificacaoFavorecido_TXMLIdentificacaoCadastral_t,
                  Complex_InscricaoGenerica_TXMLIdentificacaoInscricaoGenerica_t,
                  Complex_Legislacao_TXMLLegislacao_t, Text_NumeroProcessoNoOrgao, Text_DataAssinatura,
                  Text_DataTermino, Text_Objeto> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLTermosAditivosConvenio_t
    : TXMLBinding<TXMLTermosAditivosConvenio_t, Text_OperacaoCadastro, Text_NumeroTermo, Text_AnoEmissao,
                  Complex_NumeroConvenio_TXMLNumeroConvenio_t, Text_DescricaoAlteracao, Text_DataAssinatura> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLContratoInicial_t
    : TXMLBinding<TXMLContratoInicial_t, Text_OperacaoCadastro, Complex_Numero_TXMLNumeroContrato_t,
                  Int_TipoContratacao, Complex_IdentificacaoContratado_TXMLIdentificacaoCadastral_t,
                  Text_NumeroProcessoNoOrgao, Text_Objeto, Text_ValorGarantia, Text_DataAssinatura,
                  Text_DataTermino> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLTermosAditivosContrato_t
    : TXMLBinding<TXMLTermosAditivosContrato_t, Text_OperacaoCadastro, Text_NumeroTermo, Text_AnoEmissao,
                  Complex_NumeroContrato_TXMLNumeroContrato_t, Text_DescricaoAlteracao, Text_DataAssinatura> {
    using TXMLBinding::TXMLBinding;
};

// ---- ListaCadastros and the root -----------------------------------------------------------------------

XML_COMPLEX(CodigoAplicacao, TXMLCodigoAplicacao_t)
XML_COMPLEX(DomicilioBancario, TXMLDomicilioBancario_t)
XML_COMPLEX(CredorFornecedorDevedor, TXMLCredorFornecedorDevedor_t)
XML_COMPLEX(InscricaoGenerica, TXMLInscricaoGenerica_t)
XML_COMPLEX(HistoricoEmpenho, TXMLHistoricoEmpenho_t)
XML_COMPLEX(ConvenioInicial, TXMLConvenioInicial_t)
XML_COMPLEX(TermosAditivosConvenio, TXMLTermosAditivosConvenio_t)
XML_COMPLEX(ContratoInicial, TXMLContratoInicial_t)
XML_COMPLEX(TermosAditivosContrato, TXMLTermosAditivosContrato_t)

struct TXMLListaCadastros_t : TXMLBinding<TXMLListaCadastros_t, Complex_CodigoAplicacao_TXMLCodigoAplicacao_t,
                                          Complex_DomicilioBancario_TXMLDomicilioBancario_t,
                                          Complex_CredorFornecedorDevedor_TXMLCredorFornecedorDevedor_t,
                                          Complex_InscricaoGenerica_TXMLInscricaoGenerica_t,
                                          Complex_HistoricoEmpenho_TXMLHistoricoEmpenho_t,
                                          Complex_ConvenioInicial_TXMLConvenioInicial_t,
                                          Complex_TermosAditivosConvenio_TXMLTermosAditivosConvenio_t,
                                          Complex_ContratoInicial_TXMLContratoInicial_t,
                                          Complex_TermosAditivosContrato_TXMLTermosAditivosContrato_t> {
    using TXMLBinding::TXMLBinding;

    // A new record of the kind, appended after every record written so far.
    template <class Registro>
    Registro Adiciona(std::string_view elemento) const {
        return Registro(AddChild(elemento));
    }
};

XML_COMPLEX(Descritor, TXMLDescritor_t)
XML_COMPLEX(ListaCadastros, TXMLListaCadastros_t)

struct TXMLCadastrosContabeis_t : TXMLBinding<TXMLCadastrosContabeis_t, Complex_Descritor_TXMLDescritor_t,
                                              Complex_ListaCadastros_TXMLListaCadastros_t> {
    using TXMLBinding::TXMLBinding;
};

// The resend document in the new document `doc`: version "1.0", encoding "ISO-8859-1", the default namespace
// of the registers, "aux" and "gen" declared on the root in that order, and xsi:schemaLocation naming
// "../cadcontabeis/" + `esquema` + ".XSD". `baseNamespace` is the scheme and host of the court's namespaces.
inline TXMLCadastrosContabeis_t CRIA_CADASTROS_REENVIO(TXMLDocument& doc, std::string_view baseNamespace,
                                                       std::string_view esquema) {
    static const TModeloDocumento modelo{
        "CadastrosContabeis",
        {{"", "cadastroscontabeis"}, {"aux", "auxiliar"}, {"gen", "generico"}},
        "../cadcontabeis/"};
    return TXMLCadastrosContabeis_t(CRIA_DOCUMENTO_AUDESP(doc, modelo, baseNamespace, esquema));
}

}  // namespace UCadastrosContabeis
