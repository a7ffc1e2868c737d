/*
 * Builds a running engine around the user interface and drives it frame by frame with made-up
 * input. Start registers the resource folders, adds the systems and initializes them; the Write
 * helpers then put element files into the temporary folder, and AddMenu turns them into a
 * registered menu. The key and mouse helpers feed the Input system directly and step the engine,
 * so their effects arrive through the normal update. MessageProbe is a system too and records what
 * is broadcast for the tests to compare. Start has to run before the menu and input helpers, which
 * use the pointers it sets.
 */
#include "tests/ui/UiFixture.h"

#include "audio/OpenALAudioLibrary.h"
#include "audio/SoundManager.h"
#include "audio/SoundSystem.h"
#include "engine/Matrix4.h"
#include "graphics/Graphics.h"
#include "graphics/OpenGLContext.h"
#include "objects/Factory.h"
#include "game/EngineTypes.h"
#include "game/MorvaneSetup.h"
#include "ui/ButtonPressed.h"
#include "ui/CheckBoxChanged.h"
#include "ui/MenuMsg.h"

namespace Tenvik::Testing {

// Records every message, but fills in the name only for menu, button and check box messages, and
// the value only for check boxes. Any other type keeps an empty name and false.
void MessageProbe::HandleMessage(Message& message) {
  HeardMessage heardMessage{message.type, "", false};
  if (auto* menu = dynamic_cast<MenuMsg*>(&message)) heardMessage.name = menu->menuName;
  if (auto* pressed = dynamic_cast<ButtonPressed*>(&message)) heardMessage.name = pressed->elementName;
  if (auto* changed = dynamic_cast<CheckBoxChanged*>(&message)) {
    heardMessage.name = changed->elementName;
    heardMessage.value = changed->value;
  }
  heard.push_back(heardMessage);
}

int MessageProbe::Count(int type) const {
  int count = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const HeardMessage& m : heard) count += m.type == type;
  return count;
}

std::vector<std::string> MessageProbe::Names(int type) const {
  std::vector<std::string> names;
  for (const HeardMessage& m : heard)
    if (m.type == type) names.push_back(m.name);
  return names;
}

TestMenu::TestMenu(const std::string& name, const Vec2& offset,
                   const std::vector<std::pair<std::string, std::string>>& files)
    : Menu(name) {
  // The offset must be set before the elements are added, because they get their places in the
  // column as they are added. The elements vector keeps the order of the files, so tests can index
  // it.
  m_offset = offset;
  for (const auto& [directory, file] : files) elements.push_back(AddElementFromFile(directory, file));
}

// Leaves the engine to Start, so that a derived fixture can set withSound or pick a window size in
// between.
void UiFixture::SetUp() {
  RegisterEngineTypes();
}

void UiFixture::Start(unsigned int width, unsigned int height) {
  engine = std::make_unique<Engine>();
  // Fixed steps make a frame advance the same time on any machine, which lets tests predict a fade
  // by counting frames.
  engine->SetFixedStep(true);
  const std::string resources = SourceDir() + "/Resources/";
  for (const char* name : {"Shaders", "Models", "Textures", "Fonts", "Animations"})
    engine->AddResourceDirectory(name, resources + name + "/");
  // These folders point into the temporary directory, so tests supply their own element files
  // while shaders, textures and fonts come from the game's tree.
  for (const char* name : {"Archetypes", "Buttons", "CheckBoxes", "HorizLists", "Sounds"})
    engine->AddResourceDirectory(name, dir.Path() + "/" + name + "/");
  WriteArchetypes();
  // Archetypes are looked up in the temporary folder, so the game's fill_mechanism.xml has to be
  // copied there.
  dir.Write("Archetypes/fill_mechanism.xml",
            ReadFile(resources + "Objects/Archetypes/fill_mechanism.xml"));
  engine->GetSettings() = {static_cast<int>(width), static_cast<int>(height), false, false};
  // A fixed list of modes keeps the tests independent of the display they run on. TearDown removes
  // it again.
  OpenGLContext::OverrideScreenModes(std::vector<ScreenMode>{{800, 450, 60, 1}, {1280, 720, 60, 1}});
  window = std::make_unique<Platform::Window>("Morvane", width, height, false);
  auto* factory = new Factory();
  engine->AddSystem(factory);
  // The written element files and archetypes name the group "ui", so it is created before any of
  // them is loaded.
  factory->CreateObjectGroup("ui");
  input = new Input();
  engine->AddSystem(input);
  if (withSound) {
    auto library = std::make_unique<OpenALAudioLibrary>(OpenALAudioLibrary::Rendering::Manual);
    // The raw pointer is taken before the move below, which leaves library empty.
    audio = library.get();
    engine->AddSystem(new SoundSystem(MorvaneSetup::kAudioDistanceFactor, std::move(library)));
  }
  engine->AddSystem(new Graphics());
  if (withSound) {
    soundManager = new SoundManager();
    engine->AddSystem(soundManager);
  }
  ui = new UserInterface();
  engine->AddSystem(ui);
  probe = new MessageProbe();
  engine->AddSystem(probe);
  ASSERT_TRUE(engine->Initialize());
  if (soundManager) soundManager->LoadSoundBank();
  // No test here reads a picture: frames skip the drawing and keep everything else.
  g_graphics->SetDrawsFrames(false);
  window->PumpMessages();
  input->OnResized(width, height);
}

void UiFixture::TearDown() {
  // The engine goes before the window, so its systems shut down while the window still exists.
  engine.reset();
  window.reset();
  OpenGLContext::OverrideScreenModes(std::nullopt);
}

namespace {

// Wraps components into an object of the "ui" group. Names are pasted in unescaped, so they must
// not hold XML markup such as < or &.
std::string ElementXml(const std::string& name, const std::string& components) {
  return "<GameObject><string name=\"name\">" + name +
         "</string><string name=\"objectGroupName\">ui</string>"
         "<bool name=\"updateWhenPaused\">1</bool><Components><Transform/>" +
         components + "</Components></GameObject>";
}

std::string FaceXml(const std::string& texture, float frameWidth, float frameHeight, float alpha) {
  return "<Sprite><string name=\"renderTarget\">hud</string><string name=\"texture\">" + texture +
         "</string><Vec2 name=\"frameSize\"><float name=\"x\">" + std::to_string(frameWidth) +
         "</float><float name=\"y\">" + std::to_string(frameHeight) +
         "</float></Vec2><Color name=\"color\"><float name=\"r\">1</float><float name=\"g\">1</float>"
         "<float name=\"b\">1</float><float name=\"a\">" + std::to_string(alpha) +
         "</float></Color><bool name=\"cull\">0</bool></Sprite>";
}

// A box of 204 x 52 around the origin. Its height of 52 is what a list without a face adds to the
// menu column.
const char* const kArea =
    "<AABB name=\"clickableArea\"><Vec2 name=\"minimum\"><float name=\"x\">-102</float>"
    "<float name=\"y\">-26</float></Vec2><Vec2 name=\"maximum\"><float name=\"x\">102</float>"
    "<float name=\"y\">26</float></Vec2></AABB>";

}  // namespace

void UiFixture::WriteArchetypes() {
  const std::string scale =
      "<Transform><Vec2 name=\"scale\"><float name=\"x\">0.4</float><float name=\"y\">0.4</float>"
      "</Vec2></Transform>";
  // Each part is a 128 x 128 face at scale 0.4 with alpha 0, so it starts out invisible.
  auto part = [&](const std::string& name, const std::string& texture) {
    return "<GameObject><string name=\"name\">" + name +
           "</string><string name=\"objectGroupName\">ui</string>"
           "<bool name=\"updateWhenPaused\">1</bool><Components>" + scale +
           FaceXml(texture, 128, 128, 0) + "</Components></GameObject>";
  };
  dir.Write("Archetypes/checkbox.xml", part("check_mark", "CheckButton"));
  dir.Write("Archetypes/arrowLeft.xml", part("arrow_left", "LeftButton"));
  dir.Write("Archetypes/arrowRight.xml", part("arrow_right", "RightButton"));
}

void UiFixture::WriteButton(const std::string& file, const std::string& elementName,
                            const std::string& texture) {
  // The object and its Button share one name, so a test can match a ButtonPressed message to the
  // file it wrote.
  dir.Write("Buttons/" + file,
            ElementXml(elementName, FaceXml(texture, 512, 128, 1) + "<Button>" + kArea +
                                        "<string name=\"elementName\">" + elementName +
                                        "</string></Button>"));
}

void UiFixture::WriteCheckBox(const std::string& file, const std::string& elementName, bool checked) {
  dir.Write("CheckBoxes/" + file,
            ElementXml(elementName, FaceXml("MuteButton", 512, 128, 1) + "<CheckBox>" + kArea +
                                        "<string name=\"elementName\">" + elementName +
                                        "</string><bool name=\"checked\">" + (checked ? "1" : "0") +
                                        "</bool></CheckBox>"));
}

void UiFixture::WriteList(const std::string& file) {
  dir.Write("HorizLists/" + file,
            ElementXml("set_resolution",
                       std::string("<HorizontalList>") + kArea +
                           "<string name=\"elementName\">set_resolution</string></HorizontalList>"
                           "<Text><string name=\"fontName\">austere_ssi</string>"
                           "<string name=\"string\">-</string></Text>"));
}

// The element files must be written first, since the constructor reads them. The name is the one
// PushMenu looks up.
TestMenu* UiFixture::AddMenu(const std::string& name, const Vec2& offset,
                             const std::vector<std::pair<std::string, std::string>>& files) {
  auto* menu = new TestMenu(name, offset, files);
  ui->RegisterMenu(menu);
  return menu;
}

void UiFixture::Frame() { engine->Update(); }

void UiFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void UiFixture::HoldKey(int key, bool down) {
  input->OnKey(key, down);
  Frame();
}

// Takes two frames, so a press also moves a running fade on by two steps.
void UiFixture::PressKey(int key) {
  HoldKey(key, true);
  HoldKey(key, false);
}

std::pair<int, int> UiFixture::ClientPointOf(const Vec2& screen) const {
  // Projection takes the point to clip space and the viewport matrix takes that to pixels; the
  // casts then drop the fraction, so 10.9 becomes 10.
  const Vec2 clip = TransformPoint(screen, g_graphics->GetProjectionMatrix());
  const Vec2 client = TransformPoint(clip, g_graphics->GetViewportMatrix());
  return {static_cast<int>(client.x), static_cast<int>(client.y)};
}

void UiFixture::MoveMouseToClient(int x, int y) {
  // Movement is measured from the last position sent, starting at (0, 0). Going to (400, 225) and
  // then (410, 225) sends (400, 225) and then (10, 0), so mouseX and mouseY may change only after
  // this call.
  input->OnMouseMoved(x, y, x - mouseX, y - mouseY);
  mouseX = x;
  mouseY = y;
  // Sampled in this frame; the elements see it in the next.
  Frames(2);
}

void UiFixture::MoveMouseToScreen(const Vec2& screen) {
  const auto [x, y] = ClientPointOf(screen);
  MoveMouseToClient(x, y);
}

void UiFixture::Click() {
  input->OnMouseButton(0, true);
  Frame();
  input->OnMouseButton(0, false);
  Frame();
}

void UiFixture::FramesUntilActive() {
  // The limit of 40 frames, 0.64 s, is nearly twice the fade and stops a menu that never activates
  // from hanging the test. With an empty stack the loop ends at once and the assertion fails.
  for (int i = 0; i < 40 && ui->GetTopMenu() && !ui->GetTopMenu()->IsActive(); ++i) Frame();
  ASSERT_TRUE(ui->GetTopMenu() && ui->GetTopMenu()->IsActive());
}

}  // namespace Tenvik::Testing
