/* Declaration parser: the prolog of a document and DTD files. */
%code top {
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
}

%code requires {
#include "lib/sgml/sgmlDtdReader.h"
#include "lib/sgml/sgmlGroup.h"
struct SgmlEntText {
    int type;
    const char* text;
};
}

%code {
#include <cstring>
int sgmldtdlex(SGMLDTDSTYPE* lval, void* scanner);
static void sgmldtderror(void* scanner, CSgmlDtdReader* rd, const char* message);
#define D (rd->Decls())
#define BUILD (!rd->Suppressed())
}

%code {
// Every token passes here: the reader learns the last one (for error
// recovery), and in a DTD file a character that is not markup is a stray
// token, an error, rather than the start of an instance.
static int NextToken(SGMLDTDSTYPE* lval, void* scanner, CSgmlDtdReader* rd) {
    int token = sgmldtdlex(lval, scanner);
    if (token == T_OTHER && !rd->IsDocument()) {
        token = T_STRAY;
    }
    rd->lastToken = token;
    return token;
}
#undef yylex
#define yylex(lval, scanner) NextToken(lval, scanner, rd)
}

%define api.pure full
%define api.prefix {sgmldtd}
%param {void* scanner}
%parse-param {CSgmlDtdReader* rd}

%union {
    const char* str;
    long num;
    int code;
    SGML_GROUP* grp;
    SGML_EXCEPTIONS* exc;
    SgmlLiteral* lit;
    SgmlEntText ent;
}

%token <num> T_OTHER
%token T_DOCTYPE T_MD_ENTITY T_MD_ELEMENT T_MD_ATTLIST T_MD_NOTATION T_MD_SHORTREF T_MD_USEMAP
%token T_MD_LINKS T_STRAY
%token T_MDC T_DSO T_DSC T_PERO T_VI T_INCL T_EXCL
%token <str> T_NAME T_NAMETOKEN T_PEREF
%token <num> T_NUMBER
%token T_OMIT_RR T_OMIT_OR T_OMIT_RO T_OMIT_OO
%token T_GRPO
%token <code> T_GRPC T_CONNECTOR T_OCCUR
%token T_BRO T_BRC T_PCDATA
%token T_LITO T_LITC
%token <str> T_LITTEXT T_LITREF
%token K_ANY K_CDATA K_ENDTAG K_ENTITIES K_ID K_IDREF K_IDREFS K_IGNORE K_INCLUDE K_MD K_NAME
%token K_NAMES K_NDATA K_NMTOKEN K_NMTOKENS K_NUMBER K_NUMBERS K_NUTOKEN K_NUTOKENS K_O K_PI
%token K_PUBLIC K_RCDATA K_SDATA K_SHORTTAG K_STARTTAG K_SUBDOC K_SYSTEM K_TEMP K_EMPTY K_SIMPLE
%token K_ATTLIST K_ENTITY K_IDLINK K_LINK K_LINKTYPE K_SHORTREF K_NOTATION K_USELINK
%token R_CONREF R_CURRENT R_DEFAULT R_FIXED R_IMPLIED R_INITIAL R_PCDATA R_POSTLINK R_REQUIRED
%token R_RESTORE R_EMPTY R_SIMPLE R_NOTATION R_USELINK

%type <lit> literal chunks
%type <str> ext_id ext_id_opt
%type <ent> entity_text
%type <grp> element_type content_model model_group tokens token bracketed name_group
%type <grp> ng_members ng_member
%type <exc> exceptions_opt exceptions
%type <code> omitted_tags declared_content occ_opt

%%

file
    : prolog                { rd->SetInstanceOffset(-1); }
    | prolog T_OTHER        { rd->SetInstanceOffset($2); rd->Stop(); }
    ;

prolog
    : doctype
    | decl_list
    ;

doctype
    : T_DOCTYPE T_NAME ext_id_opt subset_opt T_MDC  { rd->SetDoctype($2, $3); }
    | T_DOCTYPE error T_MDC  { yyerrok; }
    ;

ext_id_opt
    : %empty    { $$ = nullptr; }
    | ext_id    { $$ = $1; }
    ;

subset_opt
    : %empty
    | T_DSO decl_list T_DSC
    ;

decl_list
    : %empty
    | decl_list decl
    ;

decl
    : entity_decl
    | element_decl
    | attlist_decl
    | notation_decl
    | shortref_decl
    | usemap_decl
    | T_PEREF
    | error T_MDC  { yyerrok; }
    ;

entity_decl
    : T_MD_ENTITY T_PERO T_NAME entity_text T_MDC
        { rd->DeclareEntity(kSgmlParamEntity, $3, $4.type, $4.text); }
    | T_MD_ENTITY T_NAME entity_text T_MDC
        { rd->DeclareEntity(kSgmlGeneralEntity, $2, $3.type, $3.text); }
    | T_MD_ENTITY R_DEFAULT entity_text T_MDC
    | T_MD_ENTITY error T_MDC  { yyerrok; }
    ;

entity_text
    : literal               { $$.type = kSgmlEntText; $$.text = BUILD ? D.CopyString(rd->Join($1)) : nullptr; }
    | K_CDATA literal       { $$.type = kSgmlEntCdata; $$.text = BUILD ? D.CopyString(rd->Join($2)) : nullptr; }
    | K_SDATA literal       { $$.type = kSgmlEntSdata; $$.text = BUILD ? D.CopyString(rd->Join($2)) : nullptr; }
    | K_PI literal          { $$.type = kSgmlEntPi; $$.text = BUILD ? D.CopyString(rd->Join($2)) : nullptr; }
    | K_STARTTAG literal    { $$.type = kSgmlEntStartTag; $$.text = BUILD ? D.CopyString(rd->Join($2)) : nullptr; }
    | K_ENDTAG literal      { $$.type = kSgmlEntEndTag; $$.text = BUILD ? D.CopyString(rd->Join($2)) : nullptr; }
    | K_MD literal          { $$.type = kSgmlEntMd; $$.text = BUILD ? D.CopyString(rd->Join($2)) : nullptr; }
    | ext_id entity_type    { $$.type = kSgmlEntExternal; $$.text = $1; }
    | ext_id                { $$.type = kSgmlEntExternal; $$.text = $1; }
    ;

ext_id
    : K_SYSTEM literal              { $$ = BUILD ? D.CopyString(rd->Join($2)) : nullptr; }
    | K_SYSTEM                      { $$ = BUILD ? D.CopyString("") : nullptr; }
    | K_PUBLIC literal literal      { $$ = BUILD ? D.CopyString(rd->Join($3)) : nullptr; }
    | K_PUBLIC literal              { $$ = nullptr; }
    ;

entity_type
    : K_SUBDOC
    | data_type T_NAME attr_specs_opt
    ;

data_type
    : K_CDATA
    | K_NDATA
    | K_SDATA
    ;

attr_specs_opt
    : %empty
    | T_DSO attr_specs T_DSC
    ;

attr_specs
    : %empty
    | attr_specs attr_spec
    ;

attr_spec
    : T_NAME T_VI attr_value
    | attr_value
    ;

attr_value
    : R_DEFAULT
    | T_NAME
    | T_NUMBER
    | T_NAMETOKEN
    | literal
    ;

literal
    : T_LITO chunks T_LITC  { $$ = $2; }
    ;

chunks
    : %empty                { $$ = BUILD ? rd->NewLiteral() : nullptr; }
    | chunks T_LITTEXT      { $$ = $1; if ($$ != nullptr) $$->chunks.emplace_back(false, $2); }
    | chunks T_LITREF       { $$ = $1; if ($$ != nullptr) $$->chunks.emplace_back(true, $2); }
    ;

element_decl
    : T_MD_ELEMENT element_type omitted_tags declared_content T_MDC
        { if (BUILD) D.DeclareElements($2, $3, 0, $4, nullptr); }
    | T_MD_ELEMENT element_type omitted_tags content_model T_MDC
        { if (BUILD) D.DeclareElements($2, $3, 1, 0, $4); }
    | T_MD_ELEMENT error T_MDC  { yyerrok; }
    ;

element_type
    : T_NAME                    { $$ = BUILD ? D.NewNode(kSgmlGroupName, 0, $1) : nullptr; }
    | name_group                { $$ = $1; }
    | T_NAME T_NUMBER           { $$ = BUILD ? D.NewNode(kSgmlGroupName, 0, $1) : nullptr;
                                  if ($$ != nullptr) $$->rank = static_cast<int32_t>($2); }
    | name_group T_NUMBER       { $$ = $1;
                                  if ($$ != nullptr && $$->child != nullptr) $$->child->rank = static_cast<int32_t>($2); }
    | K_LINK                    { $$ = BUILD ? D.NewNode(kSgmlGroupName, 0, D.Intern("LINK")) : nullptr; }
    ;

omitted_tags
    : %empty        { $$ = 0; }
    | T_OMIT_RR     { $$ = 1; }
    | T_OMIT_OR     { $$ = 2; }
    | T_OMIT_RO     { $$ = 3; }
    | T_OMIT_OO     { $$ = 4; }
    ;

declared_content
    : K_CDATA       { $$ = kSgmlCdata; }
    | K_RCDATA      { $$ = kSgmlRcdata; }
    | K_EMPTY       { $$ = kSgmlEmpty; }
    ;

content_model
    : model_group exceptions_opt
        { $$ = $1;
          if ($$ != nullptr && $2 != nullptr) { $$ = D.NewGroup($1, 1); $$->exceptions = $2; } }
    | K_ANY exceptions_opt
        { $$ = BUILD ? D.NewNode(kSgmlGroupKeyword, 1, D.Intern("ANY")) : nullptr;
          if ($$ != nullptr) $$->exceptions = $2; }
    | T_PEREF exceptions_opt
        { $$ = BUILD ? D.NewNode(kSgmlGroupReference, 1, $1) : nullptr;
          if ($$ != nullptr) $$->exceptions = $2; }
    ;

model_group
    : T_GRPO tokens T_GRPC
        { $$ = $2;
          if ($$ != nullptr && $3 != 0) {
              /* A lone member keeps its own occurrence: "(p+)?" is a group. */
              if ($$->next != nullptr || $$->occurrence != 0) $$ = D.NewGroup($2, 1);
              $$->occurrence = static_cast<char>($3);
          } }
    ;

tokens
    : token                         { $$ = $1; }
    | tokens T_CONNECTOR token
        { $$ = $1;
          if ($$ != nullptr) { $$->last->connector = static_cast<char>($2); $$ = D.Append($1, $3); } }
    ;

token
    : T_PCDATA              { $$ = BUILD ? D.NewNode(kSgmlGroupKeyword, 1, D.Intern("#PCDATA")) : nullptr; }
    | T_NAME occ_opt        { $$ = BUILD ? D.NewNode(kSgmlGroupName, 1, $1) : nullptr;
                              if ($$ != nullptr) $$->occurrence = static_cast<char>($2); }
    | T_PEREF               { $$ = BUILD ? D.NewNode(kSgmlGroupReference, 1, $1) : nullptr; }
    | model_group           { $$ = ($1 != nullptr && $1->next != nullptr) ? D.NewGroup($1, 1) : $1;
                              if ($$ != nullptr && $$ == $1 && $1->kind != kSgmlGroupGroup && $1->occurrence == 0) {
                                  $$ = D.NewGroup($1, 1);
                              } }
    | bracketed             { $$ = $1; }
    ;

occ_opt
    : %empty        { $$ = 0; }
    | T_OCCUR       { $$ = $1; }
    ;

bracketed
    : T_BRO T_NAME T_CONNECTOR values T_BRC occ_opt
        { $$ = BUILD ? D.NewNode(kSgmlGroupBracketed, 1) : nullptr;
          if ($$ != nullptr) $$->occurrence = static_cast<char>($6); }
    ;

values
    : value_group T_CONNECTOR literal
    | literal T_CONNECTOR literal
    | value_group
    | literal
    ;

value_group
    : T_GRPO value_alts T_GRPC
    ;

value_alts
    : literal
    | value_alts T_CONNECTOR literal
    ;

exceptions_opt
    : %empty        { $$ = nullptr; }
    | exceptions    { $$ = $1; }
    ;

exceptions
    : T_EXCL name_group                     { $$ = BUILD ? D.NewExceptions($2 ? $2->child : nullptr, nullptr) : nullptr; }
    | T_EXCL name_group T_INCL name_group   { $$ = BUILD ? D.NewExceptions($2 ? $2->child : nullptr, $4 ? $4->child : nullptr) : nullptr; }
    | T_INCL name_group                     { $$ = BUILD ? D.NewExceptions(nullptr, $2 ? $2->child : nullptr) : nullptr; }
    ;

name_group
    : T_GRPO ng_members T_GRPC      { $$ = BUILD ? D.NewGroup($2, 0) : nullptr; }
    ;

ng_members
    : ng_member                             { $$ = $1; }
    | ng_members T_CONNECTOR ng_member
        { $$ = $1;
          if ($$ != nullptr) { $$->last->connector = static_cast<char>($2); $$ = D.Append($1, $3); } }
    ;

ng_member
    : T_NAME        { $$ = BUILD ? D.NewNode(kSgmlGroupName, 0, $1) : nullptr; }
    | T_PEREF       { $$ = BUILD ? D.NewNode(kSgmlGroupReference, 0, $1) : nullptr; }
    | name_group    { $$ = $1; }
    | T_NUMBER      { $$ = nullptr; }
    ;

attlist_decl
    : T_MD_ATTLIST attlist_items T_MDC
    | T_MD_ATTLIST error T_MDC  { yyerrok; }
    ;

attlist_items
    : attlist_item
    | attlist_items attlist_item
    ;

attlist_item
    : T_NAME | T_NUMBER | T_NAMETOKEN | literal | name_group | T_PEREF | T_VI
    | K_ANY | K_CDATA | K_ENDTAG | K_ENTITIES | K_ID | K_IDREF | K_IDREFS | K_IGNORE | K_INCLUDE
    | K_MD | K_NAME | K_NAMES | K_NDATA | K_NMTOKEN | K_NMTOKENS | K_NUMBER | K_NUMBERS | K_NUTOKEN
    | K_NUTOKENS | K_O | K_PI | K_PUBLIC | K_RCDATA | K_SDATA | K_SHORTTAG | K_STARTTAG | K_SUBDOC
    | K_SYSTEM | K_TEMP | K_EMPTY | K_SIMPLE | K_ATTLIST | K_ENTITY | K_IDLINK | K_LINK | K_LINKTYPE
    | K_SHORTREF | K_NOTATION | K_USELINK
    | R_FIXED | R_DEFAULT | R_REQUIRED | R_CURRENT | R_CONREF | R_IMPLIED | R_NOTATION
    ;

notation_decl
    : T_MD_NOTATION T_NAME ext_id T_MDC
    | T_MD_NOTATION error T_MDC  { yyerrok; }
    ;

shortref_decl
    : T_MD_SHORTREF T_NAME shortref_pairs T_MDC
    | T_MD_SHORTREF error T_MDC  { yyerrok; }
    ;

shortref_pairs
    : literal T_NAME
    | shortref_pairs literal T_NAME
    ;

usemap_decl
    : T_MD_USEMAP map_name usemap_target T_MDC
    | T_MD_USEMAP error T_MDC  { yyerrok; }
    ;

map_name
    : T_NAME
    | R_EMPTY
    | T_PEREF
    ;

usemap_target
    : %empty
    | T_NAME
    | name_group
    | T_PEREF
    ;

%%

static void sgmldtderror(void*, CSgmlDtdReader* rd, const char* message) {
    rd->SyntaxError(std::strcmp(message, "memory exhausted") == 0 ? "parser stack overflow"
                                                                   : "parse error");
    rd->BeginRecovery(rd->lastToken > 0 && rd->lastToken != T_MDC);
}
