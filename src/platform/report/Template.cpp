// SPDX-License-Identifier: MIT
// Report templates read from our own XML, a damaged one named by file and
// line.
#include "platform/report/Template.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <cmath>
#include <initializer_list>

#include "platform/GuardedRead.h"

namespace ralvo::report {

// Turns a template's XML into a Template in one forward pass. parseTemplate sets a Reader on the
// bytes; the Reader walks the elements with nextChild, checks their attributes against a list and
// appends what it finds to a single Template. An include is read by a second Reader into that same
// Template, so its parts land where the include stands. The parser cannot go back, so attributes
// are fetched before an element's text or children are read. What the Reader refuses is thrown as
// an Error with the text built here.
QString damagedMessage(const Source& where, const QString& what) {
  return QStringLiteral("Raporttipohja %1 on virheellinen rivillä %2: %3")
      .arg(where.file)
      .arg(where.line)
      .arg(what);
}

namespace {

// The template itself is depth 0, so includes may nest four deep and a fifth is refused. This is
// also what stops a file that includes itself, directly or through another.
constexpr int kMaxIncludeDepth = 4;
// The longest shipped template is some tens of kilobytes: a file past this
// is no template of ours, and is not read on to learn so.
constexpr qint64 kTemplateLimit = 4 << 20;

// The template or include at `path`, read through the guarded read: only a
// file, never waited on, never past its bound. Kind and size tell a refusal.
QByteArray readTemplateFile(const QString& path, files::FileKind& kind) {
  return files::readRegular(path, kTemplateLimit, kind);
}

constexpr double kMaxLength = 2000;  // mm; nothing on paper is longer

// Reads one file, once: either readReport or readIncludePart is called on a Reader, not both. The
// reading of an element starts with the parser on its start tag and must end on its end tag,
// because nextChild relies on that to find the next sibling.
class Reader {
 public:
  // Keeps the whole path for finding includes but only the file's name for messages. The page is a
  // copy, so an include starts from the settings its includer had at that point.
  Reader(const QByteArray& xml, const QString& path, int includeDepth, const PageSetup& page)
      : bytes_(xml),
        path_(path),
        file_(QFileInfo(path).fileName()),
        includeDepth_(includeDepth),
        page_(page) {
    xml_.addData(bytes_);
  }

  void readReport(Template& t) {
    t.path = path_;
    t.page.font.family = QStringLiteral("DejaVu Sans");
    if (!nextElement()) fail(QStringLiteral("juurielementti puuttuu"));
    if (xml_.name() != u"report") fail(QStringLiteral("juurielementin pitää olla <report>"));
    allow({"title"});
    t.title = attr("title");
    bool seenPage = false, seenData = false;
    while (nextChild()) {
      const auto name = xml_.name();
      if (name == u"page") {
        if (seenPage) fail(QStringLiteral("<page> on kahdesti"));
        seenPage = true;
        readPage(t.page);
      } else if (name == u"data") {
        if (seenData) fail(QStringLiteral("<data> on kahdesti"));
        seenData = true;
        readData(t);
      } else if (!readPart(t)) {
        // readPart has returned false without moving the parser, so the name reported is still
        // this element's.
        unknown();
      }
    }
    // A report may do without <page> and keep the defaults, but not without <data>. The children
    // may come in any order, so this is known only after the loop.
    if (!seenData) fail(QStringLiteral("<data> puuttuu"));
    finish();
  }

  // A part has no page or data of its own: readPart does not take those elements, so they end in
  // unknown().
  void readIncludePart(Template& t) {
    if (!nextElement()) fail(QStringLiteral("juurielementti puuttuu"));
    if (xml_.name() != u"reportPart")
      fail(QStringLiteral("juurielementin pitää olla <reportPart>"));
    allow({});
    while (nextChild())
      if (!readPart(t)) unknown();
    finish();
  }

 private:
  // Bands, formulas, groups and includes may stand in a report or a part.
  bool readPart(Template& t) {
    const auto name = xml_.name();
    if (name == u"band") {
      readBand(t);
    } else if (name == u"formula") {
      allow({"name"});
      FormulaDef f;
      f.where = here();
      f.name = requiredName("name");
      // Case is ignored, so mLappu and MLAPPU clash. The list also holds formulas from files read
      // earlier into t, so a clash between a template and its include is caught too.
      for (const FormulaDef& other : t.formulas)
        if (other.name.compare(f.name, Qt::CaseInsensitive) == 0)
          fail(QStringLiteral("kaava %1 on kahdesti").arg(f.name));
      f.value = formula(readText());
      t.formulas.push_back(std::move(f));
    } else if (name == u"group") {
      allow({"name", "by"});
      GroupDef g;
      g.where = here();
      g.name = requiredName("name");
      g.by = requiredFormula("by");
      noChildren();
      t.groups.push_back(std::move(g));
    } else if (name == u"include") {
      allow({"file"});
      readInclude(t, attr("file", true));
      // readInclude moved only the inner parser; this one still has the include's own end tag to
      // read.
      noChildren();
    } else {
      return false;
    }
    return true;
  }

  void readInclude(Template& t, const QString& name) {
    // Only a plain file name beside the template: never a path from the template.
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
      fail(QStringLiteral("liitettävän tiedoston nimessä ei saa olla polkua: %1").arg(name));
    if (includeDepth_ >= kMaxIncludeDepth) fail(QStringLiteral("liian monta sisäkkäistä liitettä"));
    // Looked up beside the including file. As names carry no path, nested includes are sought in
    // the template's folder as well.
    const QString path = QFileInfo(path_).absolutePath() + u'/' + name;
    files::FileKind kind{};
    const QByteArray bytes = readTemplateFile(path, kind);
    if (kind != files::FileKind::File)
      fail(QStringLiteral("liitettävää tiedostoa ei löydy: %1").arg(path));
    if (bytes.size() > kTemplateLimit)
      fail(QStringLiteral("liitettävä tiedosto %1 on liian suuri (yli %2 Mt)")
               .arg(path)
               .arg(kTemplateLimit >> 20));
    // The inner Reader has its own file name and line count, so an error in the include is
    // reported against the include.
    Reader inner(bytes, path, includeDepth_ + 1, page_);
    inner.readIncludePart(t);
  }

  // Changes the defaults in p only where an attribute is given, then copies the result to page_,
  // from which readBand takes its font. Bands and includes that stand before <page> therefore get
  // the default font.
  void readPage(PageSetup& p) {
    allow({"size", "orientation", "marginLeft", "marginRight", "marginTop", "marginBottom", "font",
           "fontSize"});
    const QString size = attr("size").isEmpty() ? QStringLiteral("A4") : attr("size");
    if (size.compare(u"A4", Qt::CaseInsensitive) != 0)
      fail(QStringLiteral("tuntematon paperikoko %1").arg(size));
    const QString o = attr("orientation");
    if (o == u"landscape") {
      p.landscape = true;
      // Swapped before the margins are checked, so that check sees the paper as printed: 297 wide
      // and 210 high.
      std::swap(p.width, p.height);
    } else if (!o.isEmpty() && o != u"portrait") {
      fail(QStringLiteral("tuntematon suunta %1").arg(o));
    }
    p.left = length("marginLeft", p.left);
    p.right = length("marginRight", p.right);
    p.top = length("marginTop", p.top);
    p.bottom = length("marginBottom", p.bottom);
    // More than 10 mm must remain each way. On upright A4 the side margins must total less than
    // 200: 20 + 15 passes, 100 + 100 is refused.
    if (p.left + p.right >= p.width - 10 || p.top + p.bottom >= p.height - 10)
      fail(QStringLiteral("marginaalit eivät jätä tilaa sivulle"));
    if (!attr("font").isEmpty()) p.font.family = attr("font");
    p.font.size = fontSize("fontSize", p.font.size);
    noChildren();
    page_ = p;
  }

  // Joins, lookups and sorts may repeat and keep their document order; <filter> may stand once.
  void readData(Template& t) {
    allow({"table"});
    t.mainWhere = here();
    t.mainTable = requiredName("table");
    bool seenFilter = false;
    while (nextChild()) {
      const auto name = xml_.name();
      if (name == u"join") {
        allow({"table", "type"});
        JoinDef j;
        j.where = here();
        j.table = requiredName("table");
        // Absent or empty means an inner join. Any other word than left or inner is refused, since
        // a misspelt left would otherwise drop the rows without a match.
        const QString type = attr("type");
        if (type == u"left")
          j.left = true;
        else if (!type.isEmpty() && type != u"inner")
          fail(QStringLiteral("tuntematon liitos %1").arg(type));
        while (nextChild()) {
          if (xml_.name() != u"on") unknown();
          allow({"left", "right"});
          j.on.emplace_back(fieldName("left"), fieldName("right"));
          noChildren();
        }
        t.joins.push_back(std::move(j));
      } else if (name == u"lookup") {
        allow({"name"});
        LookupDef l;
        l.where = here();
        l.name = requiredName("name");
        while (nextChild()) {
          if (xml_.name() != u"item") unknown();
          allow({"key", "text"});
          // The key attribute must be present, though it may be empty; a missing text becomes an
          // empty one.
          l.items.emplace_back(attr("key", true), attr("text"));
          noChildren();
        }
        t.lookups.push_back(std::move(l));
      } else if (name == u"filter") {
        allow({});
        if (seenFilter) fail(QStringLiteral("<filter> on kahdesti"));
        seenFilter = true;
        t.filterWhere = here();
        // An empty formula leaves the filter unset, unlike a sort's, which requiredFormula insists
        // on.
        t.filter = formula(readText());
      } else if (name == u"sort") {
        allow({"by", "order"});
        SortDef s;
        s.where = here();
        s.by = requiredFormula("by");
        const QString order = attr("order");
        if (order == u"descending")
          s.descending = true;
        else if (!order.isEmpty() && order != u"ascending")
          fail(QStringLiteral("tuntematon järjestys %1").arg(order));
        noChildren();
        t.sorts.push_back(std::move(s));
      } else {
        unknown();
      }
    }
  }

  // Reads all the band's own attributes first, because they are gone once nextChild moves the
  // parser, then the items in document order. The band joins t only when it is complete.
  void readBand(Template& t) {
    allow({"type", "group", "height", "newPage"});
    Band b;
    b.where = here();
    static const std::pair<const char*, BandKind> kinds[] = {
        {"reportHeader", BandKind::ReportHeader}, {"pageHeader", BandKind::PageHeader},
        {"groupHeader", BandKind::GroupHeader},   {"detail", BandKind::Detail},
        {"groupFooter", BandKind::GroupFooter},   {"pageFooter", BandKind::PageFooter},
        {"reportFooter", BandKind::ReportFooter}};
    const QString type = attr("type", true);
    bool found = false;
    for (const auto& [n, k] : kinds)
      if (type == QLatin1String(n)) {
        b.kind = k;
        found = true;
      }
    if (!found) fail(QStringLiteral("tuntematon kaista %1").arg(type));
    b.group = attr("group");
    const bool groupBand = b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter;
    // The two wrong cases are those where both sides are equal: a group band without a group
    // (true, true) and another band with one (false, false). The name is not looked up here, as
    // its <group> may come later in the file.
    if (groupBand == b.group.isEmpty())
      fail(groupBand ? QStringLiteral("ryhmäkaistalta puuttuu group")
                     : QStringLiteral("group kuuluu vain ryhmäkaistoille"));
    // length refuses negative numbers, so -1 can only mean that the attribute is absent or empty.
    // A height of 0 is accepted.
    b.height = length("height", -1);
    if (b.height < 0) fail(QStringLiteral("kaistalta puuttuu height"));
    const QString newPage = attr("newPage");
    if (newPage == u"true")
      b.newPage = true;
    else if (!newPage.isEmpty() && newPage != u"false")
      fail(QStringLiteral("newPage on true tai false: %1").arg(newPage));
    while (nextChild()) {
      const auto name = xml_.name();
      Item it;
      it.where = here();
      // Starts from the page's font; size, bold and italic below change this item's copy alone.
      it.font = page_.font;
      if (name == u"text" || name == u"field") {
        allow(
            {"x", "y", "width", "height", "align", "size", "bold", "italic", "format", "canGrow"});
        it.kind = name == u"text" ? Item::Kind::Text : Item::Kind::Field;
        box(it);
        const QString align = attr("align");
        if (align == u"right")
          it.align = Align::Right;
        else if (align == u"center")
          it.align = Align::Center;
        else if (!align.isEmpty() && align != u"left")
          fail(QStringLiteral("tuntematon tasaus %1").arg(align));
        it.font.size = fontSize("size", it.font.size);
        it.font.bold = flag("bold");
        it.font.italic = flag("italic");
        it.format = attr("format");
        it.canGrow = flag("canGrow");
        if (it.kind == Item::Kind::Text) {
          // Tests the values, not the presence, so a text may still carry canGrow="false".
          if (!it.format.isEmpty() || it.canGrow)
            fail(QStringLiteral("format ja canGrow kuuluvat kentille"));
          it.text = readText();
        } else {
          // Taken before readText moves the parser to the end tag, so an expression that does not
          // parse is reported at the field's start tag even when it runs over several lines.
          const Source where = here();
          auto e = formula(readText(), where);
          if (!e) fail(QStringLiteral("kentältä puuttuu lauseke"));
          it.expr = std::move(*e);
        }
      } else if (name == u"line") {
        allow({"x1", "y1", "x2", "y2", "width"});
        it.kind = Item::Kind::Line;
        it.x = length("x1", 0);
        it.y = length("y1", 0);
        // The end point is kept as an offset and may be negative: x1="180" x2="0" gives x = 180
        // and w = -180. The width attribute of a <line> is its thickness, not its extent.
        it.w = length("x2", 0) - it.x;
        it.h = length("y2", 0) - it.y;
        it.lineWidth = length("width", it.lineWidth);
        noChildren();
      } else if (name == u"box") {
        allow({"x", "y", "width", "height", "lineWidth"});
        it.kind = Item::Kind::Box;
        box(it);
        it.lineWidth = length("lineWidth", it.lineWidth);
        noChildren();
      } else {
        unknown();
      }
      b.items.push_back(std::move(it));
    }
    t.bands.push_back(std::move(b));
  }

  void box(Item& it) {
    it.x = length("x", 0);
    it.y = length("y", 0);
    it.w = length("width", 0);
    it.h = length("height", 0);
  }

  // ---------------------------------------------------------------- helpers

  Source here() const { return {file_, int(xml_.lineNumber())}; }

  // Names the line the parser has reached, which may be past the start of the element. Being
  // noreturn, it lets flag end on it without a value.
  [[noreturn]] void fail(const QString& what) const {
    throw Error(kTemplateDamaged, damagedMessage(here(), what));
  }

  [[noreturn]] void unknown() const {
    fail(QStringLiteral("tuntematon elementti <%1>").arg(xml_.name()));
  }

  // Called where reading stops, so that broken XML is reported in the parser's words and not as a
  // missing root or a cut file.
  void checkError() const {
    if (xml_.hasError()) fail(xml_.errorString());
  }

  // The next start element at the top level.
  bool nextElement() {
    // atEnd() is also true after a parse error, so broken XML ends the loop too; checkError then
    // tells the two apart.
    while (!xml_.atEnd()) {
      const auto tt = xml_.readNext();
      if (tt == QXmlStreamReader::StartElement) return true;
      if (tt == QXmlStreamReader::DTD || tt == QXmlStreamReader::EntityReference)
        fail(QStringLiteral("DTD ja entiteetit eivät ole sallittuja"));
      if (tt == QXmlStreamReader::Characters && !xml_.isWhitespace())
        fail(QStringLiteral("tekstiä elementtien ulkopuolella"));
    }
    checkError();
    return false;
  }

  // The next child element of the current one; false at its end.
  bool nextChild() {
    // Comments and processing instructions match no test and are passed over. A false return has
    // used up the parent's end tag, so a caller must not ask again for the same element.
    for (;;) {
      const auto tt = xml_.readNext();
      if (tt == QXmlStreamReader::StartElement) return true;
      if (tt == QXmlStreamReader::EndElement) return false;
      if (tt == QXmlStreamReader::Characters && !xml_.isWhitespace())
        fail(QStringLiteral("ylimääräistä tekstiä elementissä"));
      if (tt == QXmlStreamReader::DTD || tt == QXmlStreamReader::EntityReference)
        fail(QStringLiteral("DTD ja entiteetit eivät ole sallittuja"));
      if (tt == QXmlStreamReader::Invalid || xml_.atEnd()) {
        checkError();
        fail(QStringLiteral("tiedosto päättyy kesken"));
      }
    }
  }

  // Needed even for an element written as empty: its end tag is a token of its own, and left
  // unread it would look to the next nextChild like the parent's end.
  void noChildren() {
    if (nextChild()) unknown();
  }

  // Gathers text up to the end tag and uses that up too. The parser may give the text in pieces,
  // for instance around a comment, so they are joined; whitespace is kept as written.
  QString readText() {
    QString s;
    for (;;) {
      const auto tt = xml_.readNext();
      if (tt == QXmlStreamReader::Characters)
        s += xml_.text();
      else if (tt == QXmlStreamReader::EndElement)
        return s;
      else if (tt == QXmlStreamReader::StartElement)
        unknown();
      else if (tt == QXmlStreamReader::Invalid || xml_.atEnd()) {
        checkError();
        fail(QStringLiteral("tiedosto päättyy kesken"));
      }
    }
  }

  // Reads on to the end because a parse error after the root's end tag shows only when the parser
  // gets there.
  void finish() {
    while (!xml_.atEnd()) {
      const auto tt = xml_.readNext();
      if (tt == QXmlStreamReader::StartElement)
        fail(QStringLiteral("juurielementin jälkeen on lisää"));
    }
    checkError();
  }

  // Makes a misspelt attribute an error instead of silently leaving the default in force. An empty
  // list allows none.
  void allow(std::initializer_list<const char*> names) const {
    for (const QXmlStreamAttribute& a : xml_.attributes()) {
      bool ok = false;
      for (const char* n : names) ok = ok || a.name() == QLatin1String(n);
      if (!ok) fail(QStringLiteral("tuntematon määre %1").arg(a.name()));
    }
  }

  // Works only while the parser is on the start tag. Without `required`, a missing attribute and
  // an empty one look the same; with it, an empty one still passes and is left to the caller to
  // judge.
  QString attr(const char* name, bool required = false) const {
    const auto attrs = xml_.attributes();
    if (!attrs.hasAttribute(QLatin1String(name))) {
      if (required) fail(QStringLiteral("määre %1 puuttuu").arg(QLatin1String(name)));
      return {};
    }
    return attrs.value(QLatin1String(name)).toString();
  }

  QString requiredName(const char* name) const {
    const QString v = attr(name, true).trimmed();
    // The empty test comes first, so v[0] is not read from an empty name. lohko1 and _a pass,
    // 1lohko does not; letters are Unicode letters, so ä is allowed.
    bool ok = !v.isEmpty() && (v[0].isLetter() || v[0] == u'_');
    for (QChar c : v) ok = ok && (c.isLetterOrNumber() || c == u'_');
    if (!ok) fail(QStringLiteral("virheellinen nimi %1=\"%2\"").arg(QLatin1String(name), v));
    return v;
  }

  QString fieldName(const char* name) const {
    const QString v = attr(name, true).trimmed();
    // indexOf gives -1 for no dot and 0 for a leading one, both caught by dot <= 0; the other test
    // catches a trailing dot. VILJA.keyVilja has its dot at 5 of 14 characters and passes.
    const qsizetype dot = v.indexOf(u'.');
    if (dot <= 0 || dot == v.size() - 1)
      fail(QStringLiteral("kentän pitää olla muotoa TAULU.kenttä: %1").arg(v));
    return v;
  }

  // The fallback is returned unchecked, which is what lets readBand pass -1.
  double length(const char* name, double fallback) const {
    const QString v = attr(name);
    if (v.isEmpty()) return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d < 0 || d > kMaxLength)
      fail(QStringLiteral("virheellinen mitta %1=\"%2\"").arg(QLatin1String(name), v));
    return d;
  }

  double fontSize(const char* name, double fallback) const {
    const QString v = attr(name);
    if (v.isEmpty()) return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Written as a negated range so that nan, for which both comparisons are false, is refused
    // too.
    if (!ok || !(d >= 4 && d <= 72))
      fail(QStringLiteral("virheellinen kirjasinkoko %1=\"%2\"").arg(QLatin1String(name), v));
    return d;
  }

  // Takes the exact lower-case words only: True or 1 is an error, while absent or empty is false.
  bool flag(const char* name) const {
    const QString v = attr(name);
    if (v.isEmpty() || v == u"false") return false;
    if (v == u"true") return true;
    fail(QStringLiteral("määreen %1 pitää olla true tai false").arg(QLatin1String(name)));
  }

  // Uses the parser's place at the call, which for text straight from readText is the line of the
  // end tag.
  std::optional<Node> formula(const QString& text) { return formula(text, here()); }
  // parseFormula sees only the text, so its errors are thrown again with file and line added.
  // Their own number gives way to kTemplateDamaged.
  std::optional<Node> formula(const QString& text, const Source& where) const {
    try {
      return parseFormula(text);
    } catch (const Error& e) {
      throw Error(kTemplateDamaged, damagedMessage(where, e.description()));
    }
  }

  Node requiredFormula(const char* name) {
    auto e = formula(attr(name, true));
    if (!e) fail(QStringLiteral("määre %1 on tyhjä").arg(QLatin1String(name)));
    return std::move(*e);
  }

  QByteArray bytes_;
  QXmlStreamReader xml_;
  QString path_;
  QString file_;
  int includeDepth_;
  PageSetup page_;
};

}  // namespace

// The Reader copies t.page while it still holds the defaults. If reading throws, the half-filled t
// is lost with it and the caller gets no partial template.
Template parseTemplate(const QByteArray& xml, const QString& path) {
  Template t;
  Reader r(xml, path, 0, t.page);
  r.readReport(t);
  return t;
}

Template loadTemplate(const QString& path) {
  files::FileKind kind{};
  const QByteArray bytes = readTemplateFile(path, kind);
  if (kind != files::FileKind::File)
    throw Error(kTemplateNotFound, QStringLiteral("Raporttipohjaa ei löydy: %1").arg(path));
  // The file has not been parsed, so there is no line to name and damagedMessage is not used.
  if (bytes.size() > kTemplateLimit)
    throw Error(kTemplateDamaged, QStringLiteral("Raporttipohja %1 on liian suuri (yli %2 Mt).")
                                      .arg(path)
                                      .arg(kTemplateLimit >> 20));
  return parseTemplate(bytes, path);
}

}  // namespace ralvo::report
