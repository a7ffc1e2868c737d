/*
 * Tests of LoadObject, which reads an XML file into an object through its type record. The fixture
 * writes the XML to a temporary file, loads it into a GameObject and checks the members and the
 * recorded warnings. Two kinds of trouble are kept apart. An unknown type or member, or a value of
 * the wrong kind, gives a warning and the load goes on. A file that cannot be parsed, is too large
 * or is nested too deeply makes LoadObject return false with a reason.
 */
#include "objects/XmlLoader.h"

#include <gtest/gtest.h>

#include "engine/Color.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "tests/objects/ProbeComponent.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

using Testing::ProbeComponent;

class XmlLoaderTest : public ::testing::Test {
 protected:
  // The probe types must be registered before the first load, as the loader looks up a component's
  // type by its element name.
  void SetUp() override { Testing::RegisterProbeTypes(); }
  void TearDown() override { object.DestroyAllComponents(); }

  // Loads an object file with the given body inside the root element.
  bool Load(const std::string& body, std::string* error = nullptr) {
    path = dir.Write("object.xml", "<GameObject>" + body + "</GameObject>");
    // The result is kept so that the owners are set whether or not the load succeeded.
    bool loaded = LoadObject({FindType("GameObject"), &object}, path, error);
    object.SetComponentOwners();
    return loaded;
  }
  ProbeComponent* Probe() { return object.GetComponent<ProbeComponent>(); }
  // A probe whose members are written by the given member elements.
  ProbeComponent* LoadProbe(const std::string& members) {
    // An EXPECT, because the ASSERT macros work only in functions that return void. Probe() may
    // therefore give null here, and callers check for it.
    EXPECT_TRUE(Load("<Components><ProbeComponent>" + members + "</ProbeComponent></Components>"));
    return Probe();
  }

  Testing::TempDir dir;
  Testing::WarningRecorder warnings;
  std::string path;
  // Shared by the loads of one test, so a second load writes into what the first one left.
  GameObject object;
};

TEST_F(XmlLoaderTest, ReadsAGameObjectWithItsComponents) {
  ASSERT_TRUE(Load(R"(
    <string name="name">player</string>
    <string name="objectGroupName">fluid</string>
    <bool name="updateWhenPaused">1</bool>
    <Components>
      <Transform>
        <Vec2 name="pos"><float name="x">12.5</float><float name="y">-3</float></Vec2>
        <float name="angle">90</float>
      </Transform>
      <ProbeComponent>
        <int name="value">-42</int>
        <string name="label">  spaced text </string>
        <char name="letter"> z</char>
        <Color name="tint"><float name="r">0.25</float></Color>
      </ProbeComponent>
    </Components>)"));
  EXPECT_EQ(object.m_name, "player");
  EXPECT_EQ(object.m_objectGroupName, "fluid");
  EXPECT_TRUE(object.m_updateWhenPaused);
  auto* transform = object.GetComponent<Transform>();
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->pos, Vec2(12.5f, -3));
  EXPECT_EQ(transform->scale, Vec2(1, 1));  // members nobody mentions keep their defaults
  EXPECT_FLOAT_EQ(transform->angle, 90);
  EXPECT_EQ(transform->GetOwner(), &object);
  ASSERT_NE(Probe(), nullptr);
  EXPECT_EQ(Probe()->m_value, -42);
  EXPECT_EQ(Probe()->m_label, "spaced text");  // the parser's default condenses white space
  // The white space in front of the letter is skipped, or the member would hold a blank.
  EXPECT_EQ(Probe()->m_letter, 'z');
  // The file gives r alone, so g keeps its default of 1.
  EXPECT_FLOAT_EQ(Probe()->m_tint.r, 0.25f);
  EXPECT_FLOAT_EQ(Probe()->m_tint.g, 1);
  EXPECT_TRUE(warnings.Warnings().empty());
}

TEST_F(XmlLoaderTest, ReadsNoMoreChildrenThanTheTypeHasMembers) {
  // GameObject has four registered members, and the four children up to Components use up that
  // number. The fifth child is not read, or the name would end up as "fifth".
  ASSERT_TRUE(Load(R"(<string name="name">a</string><string name="objectGroupName">b</string>
                      <bool name="updateWhenPaused">0</bool><Components/>
                      <string name="name">fifth</string>)"));
  EXPECT_EQ(object.m_name, "a");
}

TEST_F(XmlLoaderTest, AComponentAlreadyPresentIsFilledInPlace) {
  ASSERT_TRUE(Load("<Components><ProbeComponent><int name=\"value\">1</int>"
                   "<float name=\"speed\">2</float></ProbeComponent></Components>"));
  ProbeComponent* first = Probe();
  std::string secondPath = dir.Write("refine.xml",
                                     "<GameObject><Components><ProbeComponent><int name=\"value\">7"
                                     "</int></ProbeComponent></Components></GameObject>");
  // The second file mentions value alone, so value goes from 1 to 7 while speed keeps the 2 of the
  // first file. The same pointer and a map size of 1 show that no second component was built.
  ASSERT_TRUE(LoadObject({FindType("GameObject"), &object}, secondPath));
  EXPECT_EQ(Probe(), first);
  EXPECT_EQ(first->m_value, 7);
  EXPECT_FLOAT_EQ(first->m_speed, 2);
  EXPECT_EQ(object.GetComponents().size(), 1u);
}

TEST_F(XmlLoaderTest, ClickableAndComponentElementsAreIgnored) {
  // These two element names are passed over without a word, unlike other unknown component types,
  // which give a warning.
  ASSERT_TRUE(Load("<Components><Clickable/><Component/><ProbeComponent/></Components>"));
  EXPECT_EQ(object.GetComponents().size(), 1u);
  EXPECT_TRUE(warnings.Warnings().empty());
}

// One member element and what the probe's three members must hold after it was read. Members the
// element does not name are expected at their defaults of 0, 0 and false.
struct ValueCase {
  const char* element;
  int expectedValue;
  float expectedSpeed;
  bool expectedFlag;
};

// GoogleTest calls this to show a parameter in its messages. It has to be in the namespace of
// ValueCase to be found.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.element; }

// Joins the file helpers of XmlLoaderTest with a parameter, so that one test body serves the whole
// table below.
class XmlLoaderValues : public XmlLoaderTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(XmlLoaderValues, PrimitivesAreReadByTheirElementsKind) {
  ProbeComponent* probe = LoadProbe(GetParam().element);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->m_value, GetParam().expectedValue);
  EXPECT_FLOAT_EQ(probe->m_speed, GetParam().expectedSpeed);
  EXPECT_EQ(probe->m_flag, GetParam().expectedFlag);
}

// The element's name picks how its text is read: "int", "float" and "bool" work here, while
// "double", "short" and "long" leave value at 0. A bool is true for "1" but not for "true". The
// text has to come first inside the element: with a nested tag or a comment before the 4, value
// stays 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, XmlLoaderValues,
    ::testing::Values(ValueCase{"<int name=\"value\">12</int>", 12, 0, false},
                      ValueCase{"<int name=\"value\">abc</int>", 0, 0, false},
                      ValueCase{"<double name=\"value\">5</double>", 0, 0, false},
                      ValueCase{"<short name=\"value\">5</short>", 0, 0, false},
                      ValueCase{"<long name=\"value\">5</long>", 0, 0, false},
                      ValueCase{"<float name=\"speed\">2.5</float>", 0, 2.5f, false},
                      ValueCase{"<bool name=\"flag\">1</bool>", 0, 0, true},
                      ValueCase{"<bool name=\"flag\">true</bool>", 0, 0, false},
                      ValueCase{"<int name=\"value\"></int>", 0, 0, false},
                      ValueCase{"<int name=\"value\"><b>4</b></int>", 0, 0, false},
                      ValueCase{"<int name=\"value\"><!-- c -->4</int>", 0, 0, false}));

TEST_F(XmlLoaderTest, ValuesOfTheWrongKindNeverReachAMemberThatCannotHoldThem) {
  // Six elements, each of a kind its member cannot take, so six warnings are expected and no
  // member changes. An int written into the bool flag would run past it. The char has the size of
  // a bool, but 'z' is not a valid bool value, so the size alone does not decide.
  ProbeComponent* probe = LoadProbe(R"(
      <string name="speed">not a float</string>
      <float name="label">3.5</float>
      <int name="flag">123456</int>
      <int name="offset">9</int>
      <float name="tint">1</float>
      <char name="flag">z</char>)");
  ASSERT_NE(probe, nullptr);
  EXPECT_FLOAT_EQ(probe->m_speed, 0);
  EXPECT_EQ(probe->m_label, "unset");
  EXPECT_FALSE(probe->m_flag);
  EXPECT_EQ(probe->m_offset, Vec2(0, 0));
  EXPECT_FLOAT_EQ(probe->m_tint.r, 1);
  EXPECT_EQ(warnings.Warnings().size(), 6u);
}

TEST_F(XmlLoaderTest, SameSizeScalarsStillPass) {
  // "unsigned int" is not a legal element name: such a file does not even parse
  EXPECT_FALSE(Load("<Components><ProbeComponent><unsigned int name=\"value\">7</unsigned int>"
                    "</ProbeComponent></Components>"));
  ProbeComponent* probe = LoadProbe("<float name=\"value\">1</float>");
  ASSERT_NE(probe, nullptr);
  // The four bytes are copied without conversion. 1.0f has sign 0, exponent 127 and fraction 0,
  // and 127 << 23 is 0x3f800000, so value is not 1.
  EXPECT_EQ(probe->m_value, 0x3f800000);  // the float's bits, as the data file asked
}

TEST_F(XmlLoaderTest, UnknownTypesAndMembersAreSkippedWithAWarningNamingTheFile) {
  ASSERT_TRUE(Load(R"(<Components>
      <NoSuchComponent><int name="value">1</int></NoSuchComponent>
      <Color/>
      <ProbeComponent><int name="nothing">3</int><Vec2 name="nowhere"/></ProbeComponent>
    </Components>)"));
  EXPECT_EQ(object.GetComponents().size(), 1u);
  EXPECT_TRUE(warnings.SawContaining(path + ":2: unknown component type \"NoSuchComponent\""));
  // Color is a registered type but not a component, so it is reported in the same way as a name
  // nobody knows.
  EXPECT_TRUE(warnings.SawContaining("unknown component type \"Color\""));
  EXPECT_TRUE(warnings.SawContaining("has no member \"nothing\""));
  EXPECT_TRUE(warnings.SawContaining("has no member \"nowhere\""));
}

TEST_F(XmlLoaderTest, AFileReadManyTimesReportsEachProblemOnce) {
  std::string tile = dir.Write("tile.xml",
                               "<GameObject><Components><Unbuilt/></Components></GameObject>");
  // A new object per round shows that the memory of reported problems belongs to the loader and
  // not to the object: 100 loads give one warning.
  for (int i = 0; i < 100; ++i) {
    GameObject cell;
    ASSERT_TRUE(LoadObject({FindType("GameObject"), &cell}, tile));
  }
  EXPECT_EQ(warnings.Warnings().size(), 1u);
}

TEST_F(XmlLoaderTest, ListsAndComponentMapsAreReadOnlyIntoTargetsOfTheirType) {
  // offset is a Vec2 and label a string, so neither can take a component map or a list. Both are
  // skipped with a warning each.
  ASSERT_TRUE(Load(R"(<Components><ProbeComponent>
        <Components name="offset"><Transform/></Components>
        <AnimationList name="label"><a>walk</a></AnimationList>
      </ProbeComponent></Components>)"));
  EXPECT_EQ(Probe()->m_label, "unset");
  EXPECT_EQ(warnings.Warnings().size(), 2u);
  // A tile sheet whose root is "Components" is not read into a plain object.
  std::string sheet = dir.Write("sheet.xml", "<Components><Transform/></Components>");
  GameObject other;
  // The load counts as a success although nothing is read, so a true result does not mean that the
  // object got components.
  EXPECT_TRUE(LoadObject({FindType("GameObject"), &other}, sheet));
  EXPECT_TRUE(other.GetComponents().empty());
}

struct BrokenFile {
  const char* name;
  // A plain function pointer, so the lambdas in the table below must not capture anything.
  std::string (*contents)();  // made when the test runs, not when the program starts
  const char* reason;
};

void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.name; }

// Needs neither the probe types nor the warnings, so it does without the XmlLoaderTest fixture.
class XmlLoaderBrokenFiles : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(XmlLoaderBrokenFiles, FailWithAReason) {
  Testing::TempDir dir;
  std::string path = dir.Write("broken.xml", GetParam().contents());
  GameObject object;
  std::string error;
  // A failing file must also leave the object without components, which the last check looks at.
  EXPECT_FALSE(LoadObject({FindType("GameObject"), &object}, path, &error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_TRUE(object.GetComponents().empty());
}

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Opens depth elements inside each other and closes them again, so the text is well formed and its
// depth inside the root is exactly depth.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<Vec2 name=\"pos\">";
  for (int i = 0; i < depth; ++i) text += "</Vec2>";
  return "<GameObject>" + text + "</GameObject>";
}

// The deep files must be refused however the nesting is hidden. With 100000 stray closing tags in
// front, a plain counter would start at -100000 and be back at 0 at the deepest point. A quote in
// an odd tag or declaration could make a scan skip the tags behind it. \xE0 starts a three-byte
// UTF-8 character and takes the "</" after it along, so the closing tags vanish. The binary text
// gives its length of 7 because it begins with a zero byte. 17 << 20 is 17825792 blanks.
INSTANTIATE_TEST_SUITE_P(
    Files, XmlLoaderBrokenFiles,
    ::testing::Values(
        BrokenFile{"empty", [] { return std::string(); }, "empty"},
        BrokenFile{"comment_only", [] { return std::string("<!-- nothing here -->"); },
                   "no root element"},
        BrokenFile{"unclosed", [] { return std::string("<GameObject><string name=\"name\">x"); },
                   "line"},
        BrokenFile{"mismatched", [] { return std::string("<a><b></a></b>"); }, "line"},
        BrokenFile{"binary", [] { return std::string("\0\x01\x02<<>>", 7); }, ""},
        BrokenFile{"deep", [] { return Nested(100000); }, "nested"},
        BrokenFile{"deep_after_stray_closing_tags",
                   [] { return Repeat("</a>", 100000) + Nested(100000); }, "nested"},
        BrokenFile{"deep_behind_a_quote_in_an_unknown_tag",
                   [] { return "<r><1 '>" + Repeat("<a>", 100000) + "'></r>"; }, "nested"},
        BrokenFile{"deep_behind_a_quoted_declaration_value",
                   [] { return "<?xml version='>' <a x=' ?>" + Repeat("<a>", 100000) + "'>"; },
                   "nested"},
        BrokenFile{"declaration_the_parser_gives_up_on",
                   [] { return std::string("<?xml version=\"1.0\" standalone <GameObject/>"); },
                   "declaration"},
        BrokenFile{"utf8_character_swallowing_closing_tags",
                   [] { return "\xEF\xBB\xBF" + Repeat("<a>\xE0</a>", 100000); }, "UTF-8"},
        BrokenFile{"utf8_character_cut_by_the_end",
                   [] { return std::string("<?xml version=\"1.0\"?><GameObject>\xF0"); }, "UTF-8"},
        BrokenFile{"utf8_character_cut_after_a_later_utf8_declaration",
                   [] {
                     // The later declaration names no encoding, which means UTF-8 again. \xF0
                     // starts a four-byte character and the file ends right behind it, so it is
                     // refused in spite of the earlier ISO-8859-1.
                     return std::string(
                         "<GameObject><?xml encoding='ISO-8859-1'?></GameObject>"
                         "<?xml version=\"1.0\"?>\xF0");
                   },
                   "UTF-8"},
        BrokenFile{"huge",
                   [] { return "<GameObject>" + std::string(17 << 20, ' ') + "</GameObject>"; },
                   "too large"}));

TEST(XmlLoader, AMissingFileFails) {
  GameObject object;
  std::string error;
  // The caller gets a fixed text for a missing file, and the path is not part of it.
  EXPECT_FALSE(LoadObject({FindType("GameObject"), &object}, "Resources\\nowhere\\none.xml", &error));
  EXPECT_EQ(error, "the file does not exist");
}

TEST(XmlLoader, DeclaredUtf8FilesStillLoad) {
  Testing::TempDir dir;
  GameObject object;
  // The file starts with a byte order mark, and its two characters outside ASCII are complete,
  // with two and three bytes. They reach the member byte for byte.
  ASSERT_TRUE(LoadObject({FindType("GameObject"), &object},
                         dir.Write("ok.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding='UTF-8' ?>"
                                             "<GameObject><string name=\"name\">caf\xC3\xA9 \xE2\x9C\x93"
                                             "</string></GameObject>")));
  EXPECT_EQ(object.m_name, "caf\xC3\xA9 \xE2\x9C\x93");
}

// The parser reads these a byte at a time, so bytes that would be cut UTF-8 are plain text.
TEST(XmlLoader, FilesDeclaringAnotherEncodingLoad) {
  // The encoding has to be recognized in double quotes, in single quotes and without quotes. In
  // UTF-8, \xE9 would start a three-byte character, and the blank after it could not continue one,
  // so these files load only if the declaration is honored. The bytes are stored as they are,
  // without conversion.
  for (const char* declaration :
       {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
        "<?xml version='1.0' encoding='windows-1252' ?>", "<?xml encoding=latin1?>"}) {
    Testing::TempDir dir;
    GameObject object;
    EXPECT_TRUE(LoadObject({FindType("GameObject"), &object},
                           dir.Write("latin1.xml", std::string(declaration) +
                                                       "<GameObject><string name=\"name\">caf\xE9 "
                                                       "na\xEFve</string></GameObject>")))
        << declaration;
    EXPECT_EQ(object.m_name, "caf\xE9 na\xEFve") << declaration;
  }
}

TEST(XmlLoader, ModestNestingStillLoads) {
  Testing::TempDir dir;
  GameObject object;
  // GameObject has no member "pos", so the content is skipped and what counts is that the file is
  // accepted. The depth limit thus lies above 150 and below the 100000 of the broken files.
  EXPECT_TRUE(LoadObject({FindType("GameObject"), &object}, dir.Write("ok.xml", Nested(150))));
}

}  // namespace
}  // namespace Tenvik
