/*
 * Keeps a container's bindings and makes instances from them. A statement waits in a pending queue
 * until the next flush, because its caller is still filling it in; Finalize then turns it into one
 * entry per distinct contract, with one provider shared between them. A request walks the
 * container chain, flushing each container it visits, picks an entry and asks its provider, which
 * returns the kept instance or makes a new one. ResolveRoots and Validate go through the same
 * providers.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/di/Installer.h"
#include "engine/di/Kernel.h"
#include "engine/di/TypeName.h"

namespace Engine::DI {

namespace {

using detail::BindStatement;
using detail::ErasedPtr;
using detail::SourceKind;

class Provider;

// One contract of one statement.
struct BindingEntry {
    std::type_index contract;
    BindingId id;
    std::vector<std::type_index> conditions;
    std::shared_ptr<Provider> provider;
    // Turns the shared concrete instance into this contract's pointer. Null when the statement
    // makes an instance per contract through createFor.
    ErasedPtr (*cast)(const ErasedPtr&);
    // Position in the statement's contract list, and so the slot in the provider's _perContract.
    std::size_t contractIndex;
};

// Foo bound as IFoo with id "a" reads 'Foo' (as 'IFoo') with id "a". When the concrete type is not
// known, the contract is named instead.
std::string DescribeEntry(const BindingEntry& entry, const BindStatement& statement) {
    std::string text = "'"; // appended: see BindStatement::Describe
    text.append(TypeName(statement.concreteKnown ? statement.concreteType : entry.contract)).append("'");
    if (statement.concreteKnown && statement.concreteType != entry.contract) text += " (as '" + TypeName(entry.contract) + "')";
    if (!entry.id.IsNone()) text += " with id " + entry.id.ToString();
    return text;
}

// The bindings being made on this thread, innermost last: a binding met again is a cycle.
struct CreationFrame {
    const Provider* provider;
    const BindingEntry* entry;
};
thread_local std::vector<CreationFrame> t_creating;

// Makes and keeps the instances of one statement, shared by all its contracts.
class Provider {
public:
    Provider(std::shared_ptr<BindStatement> statement, DiContainer& owner)
        : _statement(std::move(statement)), _owner(owner), _perContract(_statement->contracts.size()) {}

    const BindStatement& Statement() const { return *_statement; }

    // With a cast, all contracts share the one instance in _concrete; without one, each contract
    // has its own slot. A kept result counts as present even when its pointer is null, so a method
    // that provided nothing is not called again.
    DiContainer::Resolved Get(const BindingEntry& entry) {
        const auto& s = *_statement;
        // An instance given from outside is kept even when transient, so onCreated does not run
        // again on every request and its sequence number stays the same.
        const bool keeps = s.scope != Scope::Transient || s.source == SourceKind::Instance;
        if (!entry.cast) {
            // The vector keeps the size set in the constructor, so this reference survives
            // whatever Make resolves on the way.
            auto& cached = _perContract[entry.contractIndex];
            if (keeps && cached) return *cached;
            auto made = Make(entry, [&] { return s.createFor(_owner, entry.contract); });
            if (keeps) cached = made;
            return made;
        }
        if (keeps && _concrete) return DiContainer::Resolved{entry.cast(_concrete->ptr), _concrete->sequence, true};
        auto made = Make(entry, [&] { return s.create(_owner); });
        if (keeps) _concrete = made;
        return DiContainer::Resolved{entry.cast(made.ptr), made.sequence, true};
    }

private:
    template <class F>
    DiContainer::Resolved Make(const BindingEntry& entry, F create) {
        // Must come before the guard: when Enter throws, no frame was pushed, and ~Leave would pop
        // the caller's.
        Enter(entry);
        struct Leave {
            ~Leave() { t_creating.pop_back(); }
        } leave;
        ErasedPtr instance = create();
        // Runs while the frame is still on the stack and before the result is kept, so a callback
        // that resolves this same binding gets the cycle error.
        if (instance && _statement->onCreated) _statement->onCreated(_owner, instance.get());
        // Numbered after create returns, so what was made inside it has a lower number: if A makes
        // B, B may get 1 and A then 2.
        return DiContainer::Resolved{std::move(instance), DiContainer::NextCreationSequence(), true};
    }

    void Enter(const BindingEntry& entry) {
        // Compares providers, not entries, so reaching the same statement through another of its
        // contracts is a cycle too.
        auto first = std::find_if(t_creating.begin(), t_creating.end(), [&](const CreationFrame& f) { return f.provider == this; });
        if (first != t_creating.end()) {
            std::string chain;
            // Starts at the first meeting and leaves out what led to it: for X -> A -> B -> A the
            // chain reads 'A' -> 'B' -> 'A'.
            for (auto it = first; it != t_creating.end(); ++it) chain += DescribeEntry(*it->entry, it->provider->Statement()) + " -> ";
            chain += DescribeEntry(entry, *_statement);
            throw CircularDependencyException("Circular dependency while making " + DescribeEntry(entry, *_statement) + ": " + chain + ".");
        }
        t_creating.push_back(CreationFrame{this, &entry});
    }

    std::shared_ptr<BindStatement> _statement;
    DiContainer& _owner;
    std::optional<DiContainer::Resolved> _concrete;
    std::vector<std::optional<DiContainer::Resolved>> _perContract;
};

bool Matches(const BindingEntry& entry, const InjectContext& context) {
    if (!(entry.id == context.id)) return false;
    if (entry.conditions.empty()) return true;
    // Plain Resolve calls carry no target, so they do not see limited bindings.
    if (!context.objectType) return false;
    const std::type_index target(*context.objectType);
    // Exact type match: a class derived from a listed target does not count.
    return std::find(entry.conditions.begin(), entry.conditions.end(), target) != entry.conditions.end();
}

std::string Where(InjectSource source) {
    switch (source) {
    case InjectSource::Local: return "this container";
    case InjectSource::Parent: return "the parent container";
    case InjectSource::AnyParent: return "the parent containers";
    case InjectSource::Any: break;
    }
    return "this container or its parents";
}

std::string Requested(const InjectContext& context) {
    std::string text = "'" + TypeName(context.contract) + "'";
    if (!context.id.IsNone()) text += " with id " + context.id.ToString();
    if (context.objectType) text += " for '" + TypeName(*context.objectType) + "'";
    return text;
}

} // namespace

struct DiContainer::Impl {
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<BindingEntry>>> bindings;
    std::deque<std::shared_ptr<BindStatement>> pending;
    std::vector<std::shared_ptr<BindingEntry>> ordered; // every binding, in binding order
    std::vector<std::shared_ptr<BindingEntry>> nonLazy;
    std::size_t nonLazyDone = 0;
    std::deque<std::function<void()>> injectQueue;
    // Concrete types bound AsSingle with the New source, to refuse a second one. Kept per
    // container, so a child may bind the same type again.
    std::unordered_set<std::type_index> singleTypes;
    std::unordered_map<std::type_index, int> executionOrders;
    std::vector<std::shared_ptr<Installer>> installers;

    void Finalize(DiContainer& owner, const std::shared_ptr<BindStatement>& statement);
    void Collect(const InjectContext& context, std::vector<std::shared_ptr<BindingEntry>>& out) const {
        auto it = bindings.find(context.contract);
        if (it == bindings.end()) return;
        for (const auto& entry : it->second)
            if (Matches(*entry, context)) out.push_back(entry);
    }
};

void DiContainer::Impl::Finalize(DiContainer& owner, const std::shared_ptr<BindStatement>& statement) {
    auto& s = *statement;
    s.finalized = true;
    if (s.source == SourceKind::None)
        throw DiException("The binding of " + s.Describe() +
                          " has no source: the container cannot make the type (abstract, or no default or inject constructor); "
                          "give To<T>(), WithArguments or a From... source.");
    if (s.scope == Scope::Single && s.source == SourceKind::New && !singleTypes.insert(s.concreteType).second)
        throw DiException("'" + TypeName(s.concreteType) +
                          "' is bound AsSingle more than once in one container; bind all its contracts in one statement or use AsCached.");

    auto provider = std::make_shared<Provider>(statement, owner);
    std::shared_ptr<BindingEntry> first;
    std::vector<std::type_index> seen;
    for (std::size_t i = 0; i < s.contracts.size(); ++i) {
        const auto& contract = s.contracts[i];
        // A contract listed twice gets one entry; two would make ResolveErased find several
        // matches and throw. For A, B, A the entries have indices 0 and 1, and slot 2 of the
        // provider stays empty.
        if (std::find(seen.begin(), seen.end(), contract.type) != seen.end()) continue;
        seen.push_back(contract.type);
        auto entry = std::make_shared<BindingEntry>(BindingEntry{contract.type, s.id, s.whenInjectedInto, provider, contract.cast, i});
        bindings[contract.type].push_back(entry);
        ordered.push_back(entry);
        if (!first) first = entry;
    }
    // One entry is enough for a kept instance shared by the contracts, as making it through the
    // first fills _concrete.
    if (s.nonLazy && first) nonLazy.push_back(first);
}

DiContainer::DiContainer(Passkey, std::shared_ptr<DiContainer> owningParent, DiContainer* parent, KernelMode mode)
    : _owningParent(std::move(owningParent)), _parent(parent), _kernelMode(mode), _validating(parent && parent->_validating),
      _impl(std::make_unique<Impl>()) {
    // Without a parent there is no kernel to inherit or attach to, so a root gets its own in any
    // mode.
    if (!_parent && _kernelMode != KernelMode::Own) _kernelMode = KernelMode::Own;
    if (_kernelMode != KernelMode::Inherit) {
        _kernel = std::make_shared<Kernel>(*this);
        if (_kernelMode == KernelMode::Attached) _parent->GetKernel().AttachChild(_kernel);
    }
    // Every container can hand itself to what it injects (not owning: it owns them).
    Bind<DiContainer, IInstantiator>().FromInstance(this);
}

DiContainer::~DiContainer() {
    // A container that goes away tears its kernel down, so disposables never miss their Dispose.
    if (_kernel) _kernel->Dispose();
}

std::shared_ptr<DiContainer> DiContainer::Create() {
    return std::make_shared<DiContainer>(Passkey{}, nullptr, nullptr, KernelMode::Own);
}

// An owning child needs this container to live in a shared_ptr, for shared_from_this. Otherwise
// the child has just the raw _parent pointer, and the parent must outlive it.
std::shared_ptr<DiContainer> DiContainer::MakeChild(KernelMode mode, bool owning) {
    return std::make_shared<DiContainer>(Passkey{}, owning ? shared_from_this() : nullptr, this, mode);
}

std::shared_ptr<DiContainer> DiContainer::CreateSubContainer(KernelMode mode) { return MakeChild(mode, true); }

std::shared_ptr<DiContainer> DiContainer::CreateSubContainer(const std::function<void(DiContainer&)>& install, KernelMode mode) {
    if (!install) throw ArgumentNullException("install");
    auto child = MakeChild(mode, true);
    FinishSubContainer(*child, install);
    return child;
}

std::shared_ptr<DiContainer> DiContainer::CreateOwnedSubContainer(const std::function<void(DiContainer&)>& install) {
    if (!install) throw ArgumentNullException("install");
    auto child = MakeChild(KernelMode::Attached, false);
    FinishSubContainer(*child, install);
    return child;
}

void DiContainer::FinishSubContainer(DiContainer& child, const std::function<void(DiContainer&)>& install) {
    install(child);
    if (child._validating) {
        child.Validate();
        return;
    }
    child.ResolveRoots();
    // An attached child joins a parent kernel that already runs at once; otherwise it starts with it.
    if (child._kernelMode == KernelMode::Attached && GetKernel().IsInitialized()) child._kernel->Initialize();
}

std::uint64_t DiContainer::NextCreationSequence() {
    static std::uint64_t sequence = 0;
    return ++sequence;
}

std::shared_ptr<detail::BindStatement> DiContainer::AddStatement() {
    // The caller fills the new statement after this returns, so it stays pending; adding the next
    // one is the sign that the earlier ones are complete.
    FlushBindings();
    auto statement = std::make_shared<BindStatement>();
    _impl->pending.push_back(statement);
    return statement;
}

void DiContainer::FlushBindings() {
    while (!_impl->pending.empty()) {
        // Taken off the queue first: if Finalize throws, the refused statement is gone and the
        // next flush goes on with the one after it.
        auto statement = std::move(_impl->pending.front());
        _impl->pending.pop_front();
        _impl->Finalize(*this, statement);
    }
}

DiContainer* DiContainer::FirstSearched(InjectSource source) noexcept {
    // With Parent or AnyParent a root yields null, so nothing is searched and the request finds no
    // binding.
    return (source == InjectSource::Parent || source == InjectSource::AnyParent) ? _parent : this;
}

DiContainer* DiContainer::NextSearched(InjectSource source) const noexcept {
    // Local and Parent stop after one container. For a child C with parent P and root R, Parent
    // searches P; AnyParent searches P, then R; Any searches C, P, R.
    return (source == InjectSource::Local || source == InjectSource::Parent) ? nullptr : _parent;
}

std::vector<DiContainer*> DiContainer::SearchChain(InjectSource source) {
    std::vector<DiContainer*> chain;
    for (DiContainer* c = FirstSearched(source); c; c = c->NextSearched(source)) chain.push_back(c);
    return chain;
}

// Walks the chain without gathering: resolving a bound service allocates nothing.
DiContainer::Resolved DiContainer::ResolveErased(const InjectContext& context) {
    for (DiContainer* container = FirstSearched(context.source); container; container = container->NextSearched(context.source)) {
        container->FlushBindings();
        auto it = container->_impl->bindings.find(context.contract);
        if (it == container->_impl->bindings.end()) continue;
        BindingEntry* match = nullptr;
        BindingEntry* conditional = nullptr;
        std::size_t matches = 0;
        std::size_t conditionals = 0;
        for (const auto& entry : it->second) {
            if (!Matches(*entry, context)) continue;
            ++matches;
            if (!match) match = entry.get();
            if (!entry->conditions.empty()) {
                ++conditionals;
                if (!conditional) conditional = entry.get();
            }
        }
        if (matches == 0) continue;
        // With one general binding and one limited to the target, matches is 2 and conditionals 1,
        // so the limited one wins. Two general ones give 2 and 0, which throws; a parent's binding
        // is not tried.
        if (matches > 1) {
            // A binding limited to this request is more specific than the general ones beside it.
            if (conditionals != 1)
                throw DiException("Found " + std::to_string(matches) + " bindings of " + Requested(context) +
                                  " in one container where one was expected.");
            match = conditional;
        }
        // The provider hands create the container that holds the binding, not the one that was
        // asked.
        return match->provider->Get(*match);
    }
    // Optional covers a missing binding and nothing else: several matches or a failing creation
    // still throw.
    if (context.optional) return Resolved{};
    throw MissingBindingException("Unable to resolve " + Requested(context) + ": no binding in " + Where(context.source) + ".");
}

std::vector<DiContainer::Resolved> DiContainer::ResolveAllErased(const InjectContext& context) {
    // All matches are gathered before the first is made, since making one may add bindings and so
    // move the lists being read. General and limited bindings both count here, with no preference.
    std::vector<std::shared_ptr<BindingEntry>> matches;
    for (DiContainer* container : SearchChain(context.source)) {
        container->FlushBindings();
        container->_impl->Collect(context, matches);
    }
    if (matches.empty() && !context.optional)
        throw MissingBindingException("Unable to resolve a list of " + Requested(context) + ": no binding in " + Where(context.source) + ".");
    std::vector<Resolved> result;
    result.reserve(matches.size());
    for (auto& entry : matches) result.push_back(entry->provider->Get(*entry));
    return result;
}

bool DiContainer::HasBindingErased(const InjectContext& context) {
    for (DiContainer* container = FirstSearched(context.source); container; container = container->NextSearched(context.source)) {
        container->FlushBindings();
        auto it = container->_impl->bindings.find(context.contract);
        if (it == container->_impl->bindings.end()) continue;
        for (const auto& entry : it->second)
            if (Matches(*entry, context)) return true;
    }
    return false;
}

void DiContainer::QueueInjection(std::function<void()> injection) { _impl->injectQueue.push_back(std::move(injection)); }

void DiContainer::ResolveRoots() {
    FlushBindings();
    // Goes round until a full pass finds no work, because an injection or a new instance may queue
    // more or add bindings. With two injections and one non-lazy binding, the first pass does all
    // three and the second ends the loop.
    for (bool progressed = true; progressed;) {
        progressed = false;
        while (!_impl->injectQueue.empty()) {
            auto injection = std::move(_impl->injectQueue.front());
            // Removed before it runs, so an injection that throws is not repeated by the next
            // call.
            _impl->injectQueue.pop_front();
            injection();
            progressed = true;
        }
        FlushBindings();
        while (_impl->nonLazyDone < _impl->nonLazy.size()) {
            // Counted before Get, so neither a nested ResolveRoots nor a call after a failure
            // takes it again. The index stays right when the list grows.
            auto entry = _impl->nonLazy[_impl->nonLazyDone++];
            entry->provider->Get(*entry);
            progressed = true;
        }
    }
}

void DiContainer::Validate() {
    _validating = true;
    FlushBindings();
    std::vector<std::string> problems;
    const auto note = [&problems](std::string problem) {
        if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(std::move(problem));
    };
    // By index: making a binding may add bindings (an installer run by a method).
    for (std::size_t i = 0; i < _impl->ordered.size(); ++i) {
        const auto entry = _impl->ordered[i];
        try {
            // Goes straight to the provider, past Matches, so bindings limited to a target are
            // checked too.
            entry->provider->Get(*entry);
        } catch (const std::exception& e) {
            note("The binding of " + DescribeEntry(*entry, entry->provider->Statement()) + " cannot be made: " + e.what());
        }
        // Brings statements added while making this one into the ordered list, where the loop
        // reaches them.
        FlushBindings();
    }
    while (!_impl->injectQueue.empty()) {
        auto injection = std::move(_impl->injectQueue.front());
        _impl->injectQueue.pop_front();
        try {
            injection();
        } catch (const std::exception& e) {
            note(std::string("A queued injection fails: ") + e.what());
        }
    }
    _impl->nonLazyDone = _impl->nonLazy.size(); // made above
    if (problems.empty()) return;
    std::string message = "Validation found " + std::to_string(problems.size()) + (problems.size() == 1 ? " problem:" : " problems:");
    for (const auto& p : problems) message += "\n  " + p;
    throw ValidationException(message);
}

void DiContainer::Install(Installer& installer) {
    // Set before injection and InstallBindings run. Weak, since the container may keep the
    // installer, and a strong pointer back would keep both alive.
    installer._container = weak_from_this();
    Inject(installer);
    installer.InstallBindings();
    // Mistakes in the installer's statements surface here, next to their cause.
    FlushBindings();
}

void DiContainer::Install(const std::shared_ptr<Installer>& installer) {
    if (!installer) throw ArgumentNullException("installer");
    Install(*installer);
}

void DiContainer::KeepInstaller(std::shared_ptr<Installer> installer) { _impl->installers.push_back(std::move(installer)); }

Kernel& DiContainer::GetKernel() {
    // Containers in Inherit mode have no kernel and are passed over; the constructor gives a root
    // its own, so the walk finds one there at the latest.
    for (DiContainer* c = this; c; c = c->_parent)
        if (c->_kernel) return *c->_kernel;
    throw InvalidOperationException("The container chain has no kernel.");
}

void DiContainer::BindExecutionOrderErased(std::type_index type, int order) { _impl->executionOrders[type] = order; }

int DiContainer::ExecutionOrderOf(std::type_index type) const {
    for (const DiContainer* c = this; c; c = c->_parent) {
        // An order of 0 bound here counts as found: with 0 in the child and 5 in the parent, the
        // child gets 0.
        auto it = c->_impl->executionOrders.find(type);
        if (it != c->_impl->executionOrders.end()) return it->second;
    }
    return 0;
}

} // namespace Engine::DI
