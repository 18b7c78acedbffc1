/* Instance parser: the document from its first start tag to the end. */
%code top {
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
}

%code requires {
#include "lib/sgml/sgmlInstanceReader.h"
}

%code {
#include <cstring>
int sgmlinstlex(SGMLINSTSTYPE* lval, void* scanner, bool recovering);
// The scanner is told whether the parser recovers from an error: it then
// gives a simple tag as the tokens of a tag, not as one.
#undef yylex
#define yylex(lval, scanner) sgmlinstlex(lval, scanner, YYRECOVERING())
static void sgmlinsterror(void* scanner, CSgmlInstanceReader* rd, const char* message);
static SgmlInstTok Span(const SgmlInstTok& first, const SgmlInstTok& last, int kind,
                        const char* name = nullptr) {
    return SgmlInstTok{first.offset, last.offset + last.length - first.offset, first.line, kind, name,
                       false, false};
}
static SgmlInstTok NetEnabling(SgmlInstTok tag) {
    tag.net = true;
    return tag;
}
}

%define api.pure full
%define api.prefix {sgmlinst}
%param {void* scanner}
%parse-param {CSgmlInstanceReader* rd}

%union {
    SgmlInstTok tok;
}

%token <tok> I_STAGO I_ETAGO I_NAME I_TAGC I_NETC I_VI I_ATTVAL I_RNIVAL I_NAMEGRP I_BADTAG
%token <tok> I_NET I_ERRTOK I_DATA I_RE I_ENTREF I_CHARREF I_MARKUP I_MAPOPEN I_MAPTOK I_MAPC
/* A start or end tag that is a name alone, whole. */
%token <tok> I_STAG I_ETAG

%type <tok> attrs attr attval

%%

document
    : items
    ;

items
    : %empty
    | items item
    ;

item
    : I_STAGO I_NAME attrs I_TAGC               { rd->Item(Span($1, $4, 1, $2.name)); }
    | I_STAGO I_NAME attrs I_NETC               { rd->Item(NetEnabling(Span($1, $4, 1, $2.name))); }
    | I_STAGO I_NAMEGRP I_NAME attrs I_TAGC     { rd->Item(Span($1, $5, 9)); }
    /* The empty start tag "<>" and end tag "</>" name no element: the
       structure gives them the open one. A tag left open before the next
       "<" is whole. */
    | I_STAGO I_TAGC                            { rd->Item(Span($1, $2, 1)); }
    | I_STAGO I_NAME attrs I_BADTAG             { rd->Item(Span($1, $4, 1, $2.name)); }
    | I_STAGO I_NAME error I_TAGC               { yyerrok; rd->Item(Span($1, $4, 4)); }
    | I_STAGO I_NAME error I_NETC               { yyerrok; rd->Item(Span($1, $4, 4)); }
    | I_STAGO error I_TAGC  { yyerrok; }
    | I_STAGO error I_NETC  { yyerrok; }
    | I_STAGO I_NAMEGRP I_NAME error I_TAGC  { yyerrok; }
    | I_ETAGO I_NAME I_TAGC                     { rd->Item(Span($1, $3, 2, $2.name)); }
    | I_ETAGO I_NAMEGRP I_NAME I_TAGC           { rd->Item(Span($1, $4, 9)); }
    | I_ETAGO I_TAGC                            { rd->Item(Span($1, $2, 2)); }
    | I_ETAGO I_NAME I_BADTAG                   { rd->Item(Span($1, $3, 2, $2.name)); }
    | I_ETAGO error I_TAGC  { yyerrok; }
    | I_STAG                                    { rd->Item($1); }
    | I_ETAG                                    { rd->Item($1); }
    | I_NET                                     { rd->Item($1); }
    | I_DATA                                    { rd->Item($1); }
    | I_RE                                      { rd->Item($1); }
    | I_ENTREF                                  { rd->Item($1); }
    | I_CHARREF                                 { rd->Item($1); }
    | I_MARKUP                                  { rd->Item($1); }
    | I_MAPOPEN map_tokens I_MAPC               { rd->Item(Span($1, $3, 9)); }
    ;

attrs
    : %empty            { $$ = SgmlInstTok{0, 0, 0, 0, nullptr, false, false}; }
    | attrs attr        { $$ = $2; }
    ;

attr
    : I_NAME I_VI attval    { $$ = $3; }
    | attval                { $$ = $1; }
    ;

attval
    : I_ATTVAL
    | I_NAME
    | I_RNIVAL
    ;

map_tokens
    : %empty
    | map_tokens I_MAPTOK
    ;

%%

static void sgmlinsterror(void*, CSgmlInstanceReader* rd, const char* message) {
    rd->SyntaxError(std::strcmp(message, "memory exhausted") == 0 ? "parser stack overflow"
                                                                   : "parse error");
}
