/*
 * Plays an advertising network inside the stage: made-up adverts are drawn as elements of one
 * layer, and sequences time their loading and playing. Each advert object shares a state with the
 * core; the object holds the lasting reference, while core, timers and queued tasks hold weak
 * ones, so work for a dropped advert comes to nothing. LoadAd leads through a timer and the
 * stage's queue to FinishLoad, which settles the loaded flag and raises the event. Showing puts
 * the next product on the format's overlay. Closing a full-screen advert hides it and posts its
 * closed event.
 */
#include "runtime/ads/StandInAdNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/DebugLog.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"
#include "runtime/Sequence.h"
#include "runtime/SpriteCatalog.h"
#include "runtime/Stage.h"

namespace bingo {

namespace {

enum class Format { BANNER, INTERSTITIAL, REWARDED };

// WriteProduct clamps the language to 0..kLanguages - 1 and then indexes the arrays of Product, so
// a fourth language needs this count and both array sizes raised together.
constexpr int32_t kLanguages = 3;

// Made-up products, shown in turn so that consecutive adverts differ, each in English,
// Portuguese and Spanish: its name and its line.
struct Product {
    std::array<std::string_view, 3> name;
    std::array<std::string_view, 3> line;
};
constexpr std::array<Product, 4> kProducts{{
    {{"Sunny Crunch Cereal", "Cereal Sunny Crunch", "Cereal Sunny Crunch"},
     {"Now with 20% more crunch", "Agora 20% mais crocante", "Ahora un 20% más crujiente"}},
    {{"Glimmer Toothpaste", "Creme Dental Glimmer", "Pasta de Dientes Glimmer"},
     {"Smile like you mean it", "Sorria de verdade", "Sonríe de verdad"}},
    {{"Turbo Socks 3000", "Meias Turbo 3000", "Calcetines Turbo 3000"},
     {"Your feet, but faster", "Seus pés, só que mais rápidos", "Tus pies, pero más rápidos"}},
    {{"Cosy Cloud Pillows", "Travesseiros Cosy Cloud", "Almohadas Cosy Cloud"},
     {"Sleep on a cloud tonight", "Durma numa nuvem esta noite", "Duerme en una nube esta noche"}},
}};

constexpr float kFixedBannerWidth = 640.0f;
constexpr float kFixedBannerHeight = 100.0f;
constexpr float kPanelWidth = 1200.0f;
constexpr float kPanelHeight = 675.0f;
constexpr float kTrackWidth = 900.0f;
constexpr float kTrackHeight = 24.0f;
constexpr float kCloseSize = 96.0f;
constexpr float kBannerLabelWidth = 280.0f;

constexpr Color kBackdrop{0.02f, 0.02f, 0.06f, 0.94f};
constexpr Color kBannerBackdrop{0.10f, 0.10f, 0.16f, 1.0f};
constexpr Color kTrackColor{0.25f, 0.25f, 0.30f, 1.0f};
constexpr Color kFillColor{0.95f, 0.75f, 0.10f, 1.0f};
constexpr Color kAdvertYellow{1.0f, 0.85f, 0.20f, 1.0f};

// One advert object's state, shared with the tasks and timers that outlive a call.
struct AdState {
    Ad* owner = nullptr;  // cleared when the object is dropped: its events go nowhere
    Format format = Format::BANNER;
    std::string unitId;
    bool loaded = false;
    uint64_t generation = 0;  // a newer load supersedes the one in flight
    SequenceHandle loadTimer;
    // Banners only.
    AdSize size = AdSize::BANNER;
    AdPosition position = AdPosition::BOTTOM;
    bool showRequested = false;
};

}  // namespace

// Held by a shared pointer because sequences, click handlers and advert objects refer to it
// weakly. weak_from_this gives an empty reference until construction is over, so the layer is
// built by a later BuildLayer call and not in the constructor.
struct StandInAdNetwork::Core : std::enable_shared_from_this<Core> {
    Core(Stage& s, StandInAdSettings set, SpriteCatalog* cat)
        : stage(s), settings(std::move(set)), sprites(cat) {}

    // Held by reference and used up to Shutdown, so the stage must outlive the network.
    Stage& stage;
    StandInAdSettings settings;
    SpriteCatalog* sprites;
    // Null until BuildLayer runs. Fit, Retranslate and the show methods take a set layer as the
    // sign that the overlays' pointers can be followed.
    Element* layer = nullptr;
    StandInAdOverlay banner;
    StandInAdOverlay interstitial;
    StandInAdOverlay rewarded;
    // The objects whose adverts are on screen.
    std::weak_ptr<AdState> bannerOwner;
    std::weak_ptr<AdState> interstitialOwner;
    std::weak_ptr<AdState> rewardedOwner;
    SequenceHandle interstitialTimer;
    SequenceHandle rewardedTimer;
    size_t nextProduct = 0;
    // The product each format shows, so that a change of language can write it again.
    size_t bannerProduct = 0;
    size_t interstitialProduct = 0;
    size_t rewardedProduct = 0;

    Element& BuildLayer();
    void Fit();
    void Load(const std::shared_ptr<AdState>& state);
    void FinishLoad(const std::shared_ptr<AdState>& state, uint64_t generation);
    void Dropped(AdState& state);
    void UpdateBanner();
    void ShowInterstitial(const std::shared_ptr<AdState>& state);
    void ShowRewarded(const std::shared_ptr<AdState>& state);
    void Close(StandInAdOverlay& overlay, std::weak_ptr<AdState>& owner);
    void Shutdown();

private:
    StandInAdOverlay BuildOverlay(Element& parent, const char* name, bool fullScreen);
    void Fill(const StandInAdOverlay& overlay, const AdState& state);
    void WriteProduct(const StandInAdOverlay& overlay, size_t product) const;
    size_t& ProductOf(const StandInAdOverlay& overlay);

public:
    /// Writes the label and the products on screen again, in the settings' language.
    void Retranslate();

private:
    Sprite SpriteNamed(const std::string& name);
};

namespace {

// Raises an event of the state's object while the object lives: a handler may drop the very
// object that raised the event, and then the handlers after it are not called.
template <class Args, class Select>
void RaiseEvent(const std::shared_ptr<AdState>& state, Select select, const Args& args) {
    if (state->owner == nullptr) {
        return;
    }
    // The list is copied, because a handler that drops the advert destroys the event and its own
    // list with it. The caller must hold the state by a strong reference, as the owner is read
    // again before each handler.
    const auto handlers = select(*state->owner).Handlers();
    for (const auto& handler : handlers) {
        if (state->owner == nullptr) {
            return;
        }
        handler(*state->owner, args);
    }
}

// Raises the event on the main thread at the start of the next frame.
template <class Args, class Select>
void PostEvent(Stage& stage, const std::shared_ptr<AdState>& state, Select select, Args args) {
    // Only a weak reference is queued, so an advert dropped before the next frame is freed at once
    // and its event is skipped. The arguments move into the task, since the caller's are gone by
    // then.
    stage.Post([weak = std::weak_ptr<AdState>(state), select, args = std::move(args)] {
        if (const std::shared_ptr<AdState> alive = weak.lock()) {
            RaiseEvent(alive, select, args);
        }
    });
}

const AdEvent<AdEventArgs>& LoadedEvent(Ad& ad) {
    return ad.OnAdLoaded;
}
const AdEvent<AdErrorEventArgs>& FailedEvent(Ad& ad) {
    return ad.OnAdFailedToLoad;
}
// The cast is unchecked: the state's format must match the class of its owner, which the
// constructors of the advert classes see to. The signature equals that of RewardedClosedEvent, so
// Close can pick one of the two in a conditional expression.
const AdEvent<AdEventArgs>& InterstitialClosedEvent(Ad& ad) {
    return static_cast<InterstitialAd&>(ad).OnAdClosed;
}
const AdEvent<AdEventArgs>& RewardedClosedEvent(Ad& ad) {
    return static_cast<RewardedAd&>(ad).OnAdClosed;
}
const AdEvent<Reward>& RewardEvent(Ad& ad) {
    return static_cast<RewardedAd&>(ad).OnUserEarnedReward;
}

// Rounds up, so a countdown reads 1 until its time is out: 4.2 seconds left gives 5, 0.3 gives 1.
// A frame that oversteps the end leaves a negative rest, which is taken as 0.
std::string WholeSeconds(float seconds) {
    return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0f))));
}

using CoreRef = std::weak_ptr<StandInAdNetwork::Core>;

// The parameters are taken by value since the coroutine outlives the call that starts it. The core
// is locked after the wait and not before, or a sleeping load would keep a dropped network alive.
Sequence LoadTimer(CoreRef core, std::weak_ptr<AdState> state, uint64_t generation, float delay) {
    if (delay > 0.0f) {
        co_await Wait(delay);
    }
    const auto c = core.lock();
    if (!c) {
        co_return;
    }
    // Delivered through the queue, as a real network's background thread would.
    c->stage.Post([core, state, generation] {
        const auto c2 = core.lock();
        const auto s = state.lock();
        if (c2 && s) {
            c2->FinishLoad(s, generation);
        }
    });
}

// Counts the close button of the shown interstitial down, then lets it be pressed.
Sequence CloseCountdown(CoreRef core, float delay) {
    float elapsed = 0.0f;
    while (elapsed < delay) {
        {
            // The strong reference lives in this inner block so that it is gone before the
            // coroutine is suspended below.
            const auto c = core.lock();
            if (!c) {
                co_return;
            }
            c->interstitial.close->text->text = WholeSeconds(delay - elapsed);
        }
        co_await NextFrame();
        const auto c = core.lock();
        if (!c) {
            co_return;
        }
        elapsed += c->stage.FrameTime();
    }
    if (const auto c = core.lock()) {
        c->interstitial.close->button->pressable = true;
        c->interstitial.close->text->text = "X";
    }
}

// Runs the rewarded video: the bar fills, the reward is earned at the end, then it can close.
Sequence PlayVideo(CoreRef core, std::weak_ptr<AdState> state, float length) {
    float elapsed = 0.0f;
    for (;;) {
        {
            const auto c = core.lock();
            if (!c) {
                co_return;
            }
            const float fraction = length > 0.0f ? std::min(elapsed / length, 1.0f) : 1.0f;
            Element& fill = *c->rewarded.progressFill;
            const float width = kTrackWidth * fraction;
            fill.SetSize(width, fill.size.y);
            // Positions are those of centres, so the centre moves with the width to hold the left
            // edge still: at half time the fill is 450 wide at x -225, from -450 to 0, and the
            // track begins at -450 too.
            fill.SetPosition((width - kTrackWidth) * 0.5f, fill.position.y, fill.position.z);
            c->rewarded.close->text->text = WholeSeconds(length - elapsed);
            if (elapsed >= length) {
                // The reward is posted as the button opens, ahead of the closed event that a press
                // of it posts, so the reward is queued first.
                c->rewarded.close->button->pressable = true;
                c->rewarded.close->text->text = "X";
                if (const auto s = state.lock()) {
                    PostEvent(c->stage, s, RewardEvent,
                              Reward{c->settings.rewardType, c->settings.rewardAmount});
                }
                co_return;
            }
        }
        co_await NextFrame();
        const auto c = core.lock();
        if (!c) {
            co_return;
        }
        elapsed += c->stage.FrameTime();
    }
}

// Keeps the layer fitted to the window as it is resized.
class AdLayerFitter final : public ScreenObject {
public:
    explicit AdLayerFitter(CoreRef core) : core_(std::move(core)) {}
    // A cloned layer is inert: the network drives only its own.
    AdLayerFitter(const AdLayerFitter& other) : ScreenObject(other) {}

    void Tick(float dt) override {
        (void)dt;
        if (const auto core = core_.lock()) {
            core->Fit();
        }
    }
    // A new window size comes with the input.
    double ChangesIn() const override { return kNever; }

private:
    CoreRef core_;
};

// The advert objects: thin handles on a shared state that the network drives.
template <class Interface>
class StandInAd : public Interface {
public:
    StandInAd(const std::shared_ptr<StandInAdNetwork::Core>& core, Format format,
              std::string unitId)
        : core_(core), state_(std::make_shared<AdState>()) {
        state_->owner = this;
        state_->format = format;
        state_->unitId = std::move(unitId);
    }
    ~StandInAd() override {
        // Cleared first, so that a task or handler loop still holding the state raises nothing
        // more, even when the core is already gone.
        state_->owner = nullptr;
        if (const auto core = core_.lock()) {
            core->Dropped(*state_);
        }
    }

    const std::string& UnitId() const override { return state_->unitId; }
    void LoadAd(const AdRequest& request) override {
        (void)request;
        if (const auto core = core_.lock()) {
            core->Load(state_);
        }
    }
    bool IsLoaded() const override { return state_->loaded; }

protected:
    CoreRef core_;
    std::shared_ptr<AdState> state_;
};

class StandInBanner final : public StandInAd<BannerView> {
public:
    StandInBanner(const std::shared_ptr<StandInAdNetwork::Core>& core, std::string unitId,
                  AdSize size, AdPosition position)
        : StandInAd(core, Format::BANNER, std::move(unitId)) {
        state_->size = size;
        state_->position = position;
    }

    void Show() override { SetShowRequested(true); }
    void Hide() override { SetShowRequested(false); }
    bool IsShowRequested() const override { return state_->showRequested; }

private:
    void SetShowRequested(bool on) {
        // The wish to be shown is kept apart from the loading: UpdateBanner shows the strip once
        // both hold, whichever comes first.
        state_->showRequested = on;
        if (const auto core = core_.lock()) {
            // The latest banner shown takes over the one overlay. Hide leaves the owner as it is,
            // so hiding another banner does not take this one off the screen.
            if (on) {
                core->bannerOwner = state_;
            }
            core->UpdateBanner();
        }
    }
};

class StandInInterstitial final : public StandInAd<InterstitialAd> {
public:
    StandInInterstitial(const std::shared_ptr<StandInAdNetwork::Core>& core, std::string unitId)
        : StandInAd(core, Format::INTERSTITIAL, std::move(unitId)) {}

    void Show() override {
        if (const auto core = core_.lock()) {
            core->ShowInterstitial(state_);
        }
    }
};

class StandInRewarded final : public StandInAd<RewardedAd> {
public:
    StandInRewarded(const std::shared_ptr<StandInAdNetwork::Core>& core, std::string unitId)
        : StandInAd(core, Format::REWARDED, std::move(unitId)) {}

    void Show() override {
        if (const auto core = core_.lock()) {
            core->ShowRewarded(state_);
        }
    }
};

Element& AddText(Element& parent, const char* name, std::string text, float fontSize, Color color,
                 float x, float y, float width, float height) {
    Element& e = parent.AddChild(name);
    e.text = Text{std::move(text), fontSize, color, {}};
    e.SetPosition(x, y);
    e.SetSize(width, height);
    return e;
}

}  // namespace

// --- Core

Sprite StandInAdNetwork::Core::SpriteNamed(const std::string& name) {
    return sprites != nullptr && !name.empty() ? sprites->Load(name) : Sprite{};
}

// Builds one overlay, hidden, with the product text empty until Fill writes it. A banner gets a
// label and a product but no close button, so code that works on close buttons must keep to the
// two full-screen overlays.
StandInAdOverlay StandInAdNetwork::Core::BuildOverlay(Element& parent, const char* name,
                                                      bool fullScreen) {
    StandInAdOverlay o;
    Element& root = parent.AddChild(name);
    root.Hide();
    // Nothing under an advert may be pressed, a banner included.
    root.blocksPointer = true;
    root.image = Image{SpriteNamed(settings.plainSprite), fullScreen ? kBackdrop : kBannerBackdrop};
    o.root = &root;
    if (!fullScreen) {
        o.label = &AddText(root, "label", settings.label, 30.0f, kAdvertYellow, 0, 0,
                           kBannerLabelWidth, 60);
        o.product = &AddText(root, "product", "", 34.0f, Color{}, 0, 0, 900, 60);
        return o;
    }
    Element& panel = root.AddChild("panel");
    panel.SetSize(kPanelWidth, kPanelHeight);
    panel.image = Image{SpriteNamed(settings.panelSprite), Color{}};
    o.label = &AddText(root, "label", settings.label, 48.0f, kAdvertYellow, 0, 260, 600, 80);
    o.product = &AddText(root, "product", "", 64.0f, Color{}, 0, 40, 1100, 300);
    Element& close = root.AddChild("close");
    close.SetSize(kCloseSize, kCloseSize);
    close.image = Image{SpriteNamed(settings.buttonSprite), Color{}};
    close.text = Text{"X", 48.0f, Color{}, {}};
    close.button = Button{false, {}};
    o.close = &close;
    return o;
}

Element& StandInAdNetwork::Core::BuildLayer() {
    if (layer != nullptr) {
        return *layer;
    }
    // Set before the overlays are built, so nothing until they and the bar are in place may call
    // Fit, which would follow their pointers.
    layer = &stage.Root().AddChild("adverts");
    layer->AddObject<AdLayerFitter>(weak_from_this());
    // Tree order is drawing order: a full-screen advert covers the banner.
    banner = BuildOverlay(*layer, "banner", false);
    interstitial = BuildOverlay(*layer, "interstitial", true);
    rewarded = BuildOverlay(*layer, "rewarded", true);

    Element& track = rewarded.root->AddChild("progress");
    track.SetPosition(0, -200);
    track.SetSize(kTrackWidth, kTrackHeight);
    track.image = Image{SpriteNamed(settings.plainSprite), kTrackColor};
    Element& fill = track.AddChild("fill");
    fill.SetSize(0, kTrackHeight);
    fill.image = Image{SpriteNamed(settings.plainSprite), kFillColor};
    rewarded.progressTrack = &track;
    rewarded.progressFill = &fill;

    const CoreRef weak = weak_from_this();
    interstitial.close->button->onClick = [weak] {
        if (const auto c = weak.lock()) {
            c->Close(c->interstitial, c->interstitialOwner);
        }
    };
    rewarded.close->button->onClick = [weak] {
        if (const auto c = weak.lock()) {
            c->Close(c->rewarded, c->rewardedOwner);
        }
    };
    Fit();
    return *layer;
}

void StandInAdNetwork::Core::Fit() {
    if (layer == nullptr) {
        return;
    }
    // Dividing by the scale gives the screen's size in layout units, which need not be 1920 x
    // 1080: 1280 x 1024 pixels at weight 0 give a scale of 2/3 and 1920 x 1536 units.
    const float scale = stage.Scale();
    const float width = scale > 0.0f ? static_cast<float>(stage.ScreenWidth()) / scale : 0.0f;
    const float height = scale > 0.0f ? static_cast<float>(stage.ScreenHeight()) / scale : 0.0f;
    layer->SetSize(width, height);
    for (StandInAdOverlay* o : {&interstitial, &rewarded}) {
        o->root->SetSize(width, height);
        // The button's centre lies 96 units in from the right and top edges, which leaves a gap of
        // 48 between its own edges and the screen's.
        o->close->SetPosition(width * 0.5f - kCloseSize, height * 0.5f - kCloseSize);
    }
    AdSize size = AdSize::FULL_WIDTH_ADAPTIVE;
    AdPosition position = AdPosition::BOTTOM;
    if (const auto owner = bannerOwner.lock()) {
        size = owner->size;
        position = owner->position;
    }
    const bool full = size == AdSize::FULL_WIDTH_ADAPTIVE;
    const float w = full ? width : kFixedBannerWidth;
    // Taller on taller screens, as phone and tablet banners differ.
    const float h = full ? std::clamp(height * 0.09f, 50.0f, 90.0f) : kFixedBannerHeight;
    // y points up from the middle of the screen. At a height of 1080 the adaptive strip is clamped
    // from 97.2 to 90 units and its centre lies 495 above or below the middle, flush with the
    // screen's edge.
    const float y = (height - h) * 0.5f;
    banner.root->SetSize(w, h);
    banner.root->SetPosition(0, position == AdPosition::TOP ? y : -y);
    banner.label->SetPosition(-w * 0.5f + kBannerLabelWidth * 0.5f + 10.0f, 0);
    banner.product->SetPosition(0, 0);
}

void StandInAdNetwork::Core::Fill(const StandInAdOverlay& overlay, const AdState& state) {
    // One counter serves the three formats: the first four adverts shown take products 0 to 3,
    // whatever their format, and the fifth takes product 0 again.
    const size_t product = nextProduct % kProducts.size();
    ++nextProduct;
    ProductOf(overlay) = product;
    WriteProduct(overlay, product);
    if (settings.log != nullptr) {
        static constexpr std::array<std::string_view, 3> kFormats{"banner", "interstitial",
                                                                  "rewarded video"};
        settings.log->Write("Stand-in " + std::string(kFormats[static_cast<size_t>(state.format)]) +
                            " of unit " + state.unitId + ": " +
                            std::string(kProducts[product].name[0]));
    }
}

void StandInAdNetwork::Core::WriteProduct(const StandInAdOverlay& overlay, size_t product) const {
    const auto language =
        static_cast<size_t>(std::clamp<int32_t>(settings.language, 0, kLanguages - 1));
    const Product& p = kProducts[product];
    std::string text(p.name[language]);
    if (overlay.root != banner.root) {
        text += "\n" + std::string(p.line[language]);
    }
    overlay.product->text->text = std::move(text);
}

size_t& StandInAdNetwork::Core::ProductOf(const StandInAdOverlay& overlay) {
    if (overlay.root == banner.root) {
        return bannerProduct;
    }
    return overlay.root == interstitial.root ? interstitialProduct : rewardedProduct;
}

void StandInAdNetwork::Core::Retranslate() {
    if (layer == nullptr) {
        return;
    }
    for (const StandInAdOverlay* o : {&banner, &interstitial, &rewarded}) {
        o->label->text->text = settings.label;
        // Empty text means that this format has not shown an advert yet, so there is no product to
        // write again.
        if (!o->product->text->text.empty()) {
            WriteProduct(*o, ProductOf(*o));
        }
    }
}

void StandInAdNetwork::Core::Load(const std::shared_ptr<AdState>& state) {
    // Stopping the timer cannot call back a task it has already posted, so the number is raised as
    // well: after a second LoadAd the result of load 1 meets generation 2 and is ignored. On a
    // first load there is no timer, and Stop does nothing.
    ++state->generation;
    stage.Stop(state->loadTimer);
    state->loadTimer =
        stage.Start(LoadTimer(weak_from_this(), state, state->generation, settings.loadDelay));
}

// Runs from the queue at the start of a frame, so its events are raised at once.
void StandInAdNetwork::Core::FinishLoad(const std::shared_ptr<AdState>& state,
                                        uint64_t generation) {
    if (state->owner == nullptr || state->generation != generation) {
        return;
    }
    if (settings.failLoads) {
        state->loaded = false;
        RaiseEvent(state, FailedEvent, AdErrorEventArgs{3, "No fill: adverts are off"});
        return;
    }
    // The flag and the strip are brought up to date before the event, so a handler may call Show
    // at once.
    state->loaded = true;
    if (state->format == Format::BANNER) {
        UpdateBanner();
    }
    RaiseEvent(state, LoadedEvent, AdEventArgs{});
}

void StandInAdNetwork::Core::UpdateBanner() {
    if (layer == nullptr) {
        BuildLayer();
    }
    const auto owner = bannerOwner.lock();
    // Worked out afresh from the owner on each call, so Show, Hide and a finished load can come in
    // any order; no owner means hidden.
    const bool show = owner && owner->owner != nullptr && owner->showRequested && owner->loaded;
    if (show && !banner.root->IsShown()) {
        Fill(banner, *owner);
    }
    banner.root->SetShown(show);
    Fit();
}

void StandInAdNetwork::Core::Dropped(AdState& state) {
    stage.Stop(state.loadTimer);
    // A dropped banner goes with its object; a full-screen advert stays until closed.
    if (state.format == Format::BANNER && bannerOwner.lock().get() == &state) {
        bannerOwner.reset();
        if (layer != nullptr) {
            banner.root->Hide();
        }
    }
}

void StandInAdNetwork::Core::ShowInterstitial(const std::shared_ptr<AdState>& state) {
    // The two full-screen formats exclude each other. A refused Show leaves the advert loaded, so
    // it can be tried again later. Without a layer nothing can be on screen, and the overlays are
    // not looked at.
    if (!state->loaded ||
        (layer != nullptr && (interstitial.root->IsShown() || rewarded.root->IsShown()))) {
        return;
    }
    BuildLayer();
    state->loaded = false;  // shown once, then spent
    interstitialOwner = state;
    Fill(interstitial, *state);
    // The button is shut before the countdown starts, because Start runs the first step at once:
    // with closeDelay 0 it opens the button within this call, and shutting it afterwards would
    // leave that advert with no way to close.
    interstitial.close->button->pressable = false;
    interstitial.root->Show();
    Fit();
    stage.Stop(interstitialTimer);
    interstitialTimer = stage.Start(CloseCountdown(weak_from_this(), settings.closeDelay));
}

void StandInAdNetwork::Core::ShowRewarded(const std::shared_ptr<AdState>& state) {
    if (!state->loaded ||
        (layer != nullptr && (interstitial.root->IsShown() || rewarded.root->IsShown()))) {
        return;
    }
    BuildLayer();
    // Spent as the video starts, not when it ends, so another Show needs another load.
    state->loaded = false;
    rewardedOwner = state;
    Fill(rewarded, *state);
    rewarded.close->button->pressable = false;
    rewarded.root->Show();
    Fit();
    stage.Stop(rewardedTimer);
    // The first step runs within this call and sets back the bar and the seconds left over from
    // the last video.
    rewardedTimer = stage.Start(PlayVideo(weak_from_this(), state, settings.videoLength));
}

void StandInAdNetwork::Core::Close(StandInAdOverlay& overlay, std::weak_ptr<AdState>& owner) {
    overlay.root->Hide();
    overlay.close->button->pressable = false;
    // Taken before the reset, since the event still needs it. An advert dropped while on screen
    // gives null here: the overlay closes and no event follows.
    const auto state = owner.lock();
    owner.reset();
    if (state) {
        PostEvent(stage, state,
                  state->format == Format::REWARDED ? RewardedClosedEvent : InterstitialClosedEvent,
                  AdEventArgs{});
    }
}

// Load timers are left alone: they find the core gone when they wake and end by themselves. No
// closed event is posted for an advert cut off here.
void StandInAdNetwork::Core::Shutdown() {
    stage.Stop(interstitialTimer);
    stage.Stop(rewardedTimer);
    // The layer stays in the tree (elements are never removed) but must not trap the player.
    if (layer != nullptr) {
        layer->Hide();
    }
}

// --- StandInAdNetwork

StandInAdNetwork::StandInAdNetwork(Stage& stage, StandInAdSettings settings, SpriteCatalog* sprites)
    : core_(std::make_shared<Core>(stage, std::move(settings), sprites)) {}

StandInAdNetwork::~StandInAdNetwork() {
    core_->Shutdown();
}

void StandInAdNetwork::Initialize(std::function<void()> onComplete) {
    core_->BuildLayer();
    // The function is queued without any tie to the network, so what it captures must stay valid
    // until the next frame.
    if (onComplete) {
        core_->stage.Post(std::move(onComplete));
    }
}

std::unique_ptr<BannerView> StandInAdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
    core_->BuildLayer();
    return std::make_unique<StandInBanner>(core_, unitId, size, position);
}

std::unique_ptr<InterstitialAd> StandInAdNetwork::CreateInterstitial(const std::string& unitId) {
    core_->BuildLayer();
    return std::make_unique<StandInInterstitial>(core_, unitId);
}

std::unique_ptr<RewardedAd> StandInAdNetwork::CreateRewardedAd(const std::string& unitId) {
    core_->BuildLayer();
    return std::make_unique<StandInRewarded>(core_, unitId);
}

// Hands out the live settings. Sprite names are read once, when the layer is built; the delays and
// the video length at each load or show; failLoads when a load finishes; the reward when the video
// ends.
StandInAdSettings& StandInAdNetwork::Settings() {
    return core_->settings;
}

void StandInAdNetwork::SetLanguage(int32_t language, std::string label) {
    // Both are stored first because Retranslate reads them from the settings. With no layer yet it
    // does nothing, and BuildOverlay takes the label from there later.
    core_->settings.language = language;
    core_->settings.label = std::move(label);
    core_->Retranslate();
}

Element& StandInAdNetwork::BuildLayer() {
    return core_->BuildLayer();
}

const StandInAdOverlay& StandInAdNetwork::Banner() const {
    return core_->banner;
}

const StandInAdOverlay& StandInAdNetwork::Interstitial() const {
    return core_->interstitial;
}

const StandInAdOverlay& StandInAdNetwork::Rewarded() const {
    return core_->rewarded;
}

}  // namespace bingo
