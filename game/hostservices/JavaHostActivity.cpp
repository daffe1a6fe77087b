/*
 * Runs a Java VM inside the process and forwards the game's host calls to a Java activity object
 * over JNI. Start brings up the VM, makes the activity with the message queue's address and
 * publishes it in the player class's static field; from then on Invoke carries the calls, finding
 * the activity through that field and the method by name and signature. Answers that come later
 * travel the other way, from Java threads through SendMessage into the queue. The VM is shared by
 * the whole process, while each JavaHostActivity owns its global references and a share of the
 * queue.
 */
#include "game/hostservices/JavaHostActivity.h"

#include <fmt/format.h>
#include <jni.h>
#include <mutex>
#include <vector>

namespace Corvath
{
namespace
{
// JNI's slash form of the class names. The field signatures further down spell the activity's name
// out again, so a rename has to reach those too.
constexpr const char* PlayerClass = "org/quorvane/host/HostPlayer";
constexpr const char* ActivityClass = "org/quorvane/host/HostActivity";

// The process's one VM: JNI allows no second, so it is made once and never destroyed.
struct JavaVirtualMachine
{
    // Held for the whole of StartMachine, so that two starts at once can not both try to create
    // the VM.
    std::mutex Lock;
    JavaVM* Vm = nullptr;
    std::string Error;
};

JavaVirtualMachine& Machine()
{
    static JavaVirtualMachine s_Machine;
    return s_Machine;
}

// The body of the player's static native method, run on whichever Java thread calls it. `queue` is
// the address that Start gave the activity's constructor as a long. The strings are copied before
// Post, since the Java references end with this call; a null string becomes an empty one.
void JNICALL SendMessage(JNIEnv* env, jclass /*player*/, jlong queue, jstring objectName, jstring methodName,
                         jstring message)
{
    auto text = [env](jstring value) -> std::string
    {
        if (value == nullptr)
        {
            return {};
        }
        const char* chars = env->GetStringUTFChars(value, nullptr);
        std::string copy = chars != nullptr ? chars : "";
        env->ReleaseStringUTFChars(value, chars);
        return copy;
    };
    // The activity keeps the queue alive until its video thread has stopped.
    reinterpret_cast<HostMessageQueue*>(queue)->Post({text(objectName), text(methodName), text(message)});
}

// The attached environment of the calling thread (attaching it once when it is new to the VM).
JNIEnv* Env()
{
    JavaVM* vm = Machine().Vm;
    if (vm == nullptr)
    {
        return nullptr;
    }
    // A JNIEnv belongs to one thread, so it is asked for on each use and not stored beside the VM.
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10) == JNI_EDETACHED)
    {
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    return env;
}

// The pending exception's text, cleared; empty when none is pending.
std::string TakeException(JNIEnv* env)
{
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr)
    {
        return {};
    }
    // Cleared before the lookups below, because JNI forbids FindClass, GetMethodID and method
    // calls while an exception is pending.
    env->ExceptionClear();
    std::string text = "a Java exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable != nullptr ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString != nullptr)
    {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (described != nullptr && !env->ExceptionCheck())
        {
            const char* chars = env->GetStringUTFChars(described, nullptr);
            text = chars;
            env->ReleaseStringUTFChars(described, chars);
        }
        // toString can throw as well; that second exception is dropped and the general text stays.
        env->ExceptionClear();
    }
    env->DeleteLocalRef(thrown);
    return text;
}

// Creates the VM with the jar as its class path and binds SendMessage. Once a VM exists the call
// returns true at once and does not look at `hostJar`, so the first jar stays in force.
bool StartMachine(const std::filesystem::path& hostJar, std::string& error)
{
    JavaVirtualMachine& machine = Machine();
    std::lock_guard lock(machine.Lock);
    if (machine.Vm != nullptr)
    {
        return true;
    }
    if (!machine.Error.empty())
    {
        error = machine.Error;
        return false;
    }
    // Named strings, since the options hold bare pointers into their buffers, which must live
    // until JNI_CreateJavaVM returns.
    std::string classPath = "-Djava.class.path=" + hostJar.string();
    std::string reduceSignals = "-Xrs"; // SIGINT and SIGTERM stay the game's
    JavaVMOption options[] = {{classPath.data(), nullptr}, {reduceSignals.data(), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = 2;
    args.options = options;
    // An option the VM does not know makes the start fail instead of being passed over.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&machine.Vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
    {
        // Null again, so that the next start reaches the stored error and does not take the VM for
        // a running one.
        machine.Vm = nullptr;
        machine.Error = "the Java VM did not start";
        error = machine.Error;
        return false;
    }
    jclass player = env->FindClass(PlayerClass);
    if (player == nullptr)
    {
        machine.Error =
            fmt::format("the host classes are not in {0}: {1}", hostJar.string(), TakeException(env));
        error = machine.Error;
        return false;
    }
    // The signature must match the Java declaration: J is the queue's address, then come object
    // name, method name and message, and V is no result. Registering by pointer lets the function
    // stay in the unnamed namespace, without an exported JNI name.
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("SendMessage"),
         const_cast<char*>("(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendMessage)}};
    if (env->RegisterNatives(player, natives, 1) != JNI_OK)
    {
        machine.Error = "the host's native SendMessage could not be registered: " + TakeException(env);
        error = machine.Error;
        return false;
    }
    env->DeleteLocalRef(player);
    return true;
}

// Builds the JNI signature from the argument types: a text and a number with HostResult::None give
// "(Ljava/lang/String;I)V". The Java method must declare just these types, as JNI finds no
// overload with a long or an Integer in place of int.
std::string SignatureOf(const HostArgs& args, HostResult result)
{
    std::string signature = "(";
    for (const HostValue& arg : args)
    {
        signature += std::holds_alternative<int>(arg) ? "I" : "Ljava/lang/String;";
    }
    signature += ")";
    signature += result == HostResult::Int ? "I" : result == HostResult::Text ? "Ljava/lang/String;" : "V";
    return signature;
}
} // namespace

struct JavaHostActivity::State
{
    // Shared ownership, because the Java side knows the queue only by its raw address and can not
    // keep it alive.
    std::shared_ptr<HostMessageQueue> Messages;
    jclass Player = nullptr; // global references
    jobject Activity = nullptr;
};

std::unique_ptr<JavaHostActivity> JavaHostActivity::Start(const std::filesystem::path& hostJar,
                                                          std::shared_ptr<HostMessageQueue> messages,
                                                          std::string& error)
{
    if (!StartMachine(hostJar, error))
    {
        return nullptr;
    }
    JNIEnv* env = Env();
    jclass player = env->FindClass(PlayerClass);
    jclass activityClass = env->FindClass(ActivityClass);
    // A failed lookup leaves a null that skips the steps depending on it, so the one check below
    // covers them all. "(J)V" is the constructor taking the queue's address as a long.
    jmethodID make = activityClass != nullptr ? env->GetMethodID(activityClass, "<init>", "(J)V") : nullptr;
    jobject activity = make != nullptr
                           ? env->NewObject(activityClass, make, reinterpret_cast<jlong>(messages.get()))
                           : nullptr;
    jfieldID current = player != nullptr ? env->GetStaticFieldID(player, "currentActivity",
                                                                 "Lorg/quorvane/host/HostActivity;")
                                         : nullptr;
    if (activity == nullptr || current == nullptr)
    {
        error = "the host activity could not be made: " + TakeException(env);
        return nullptr;
    }
    // Invoke reads this field and not State::Activity, so the activity must be published before
    // the first call.
    env->SetStaticObjectField(player, current, activity);
    auto state = std::make_unique<State>();
    state->Messages = std::move(messages);
    // Global references, since local ones hold only on this thread and for a limited time; the
    // destructor gives them back.
    state->Player = static_cast<jclass>(env->NewGlobalRef(player));
    state->Activity = env->NewGlobalRef(activity);
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(player);
    return std::unique_ptr<JavaHostActivity>(new JavaHostActivity(std::move(state)));
}

JavaHostActivity::JavaHostActivity(std::unique_ptr<State> state) : m_State(std::move(state)) {}

// The order matters: Shutdown still needs the current activity and m_State, so it runs before the
// field is cleared and the references are released. The share of the queue goes last, with
// m_State.
JavaHostActivity::~JavaHostActivity()
{
    Shutdown();
    if (JNIEnv* env = Env())
    {
        jfieldID current =
            env->GetStaticFieldID(m_State->Player, "currentActivity", "Lorg/quorvane/host/HostActivity;");
        // Cleared only while it still holds this activity, as a later Start may have published
        // another. IsSameObject is needed because two references to one object can differ as
        // pointers.
        if (current != nullptr &&
            env->IsSameObject(env->GetStaticObjectField(m_State->Player, current), m_State->Activity))
        {
            env->SetStaticObjectField(m_State->Player, current, nullptr);
        }
        env->ExceptionClear();
        env->DeleteGlobalRef(m_State->Activity);
        env->DeleteGlobalRef(m_State->Player);
    }
}

// The destructor calls this again after an explicit call, and nothing here marks it as done, so
// the Java method has to bear being called twice.
void JavaHostActivity::Shutdown()
{
    if (m_State->Activity == nullptr)
    {
        return;
    }
    // Its video thread must stop before the queue it posts to can go.
    Invoke(false, "Shutdown", {}, HostResult::None);
}

HostAnswer JavaHostActivity::CallMethod(std::string_view method, const HostArgs& args, HostResult result)
{
    return Invoke(false, method, args, result);
}

HostAnswer JavaHostActivity::CallStaticMethod(std::string_view method, const HostArgs& args,
                                              HostResult result)
{
    return Invoke(true, method, args, result);
}

HostAnswer JavaHostActivity::Invoke(bool isStatic, std::string_view method, const HostArgs& args,
                                    HostResult result) const
{
    JNIEnv* env = Env();
    if (env == nullptr)
    {
        return HostAnswer::Failed("there is no Java VM");
    }
    // The frame collects the call's local references, and PopLocalFrame frees them together; each
    // return below must pop it. Without it they would pile up on a native thread, which has no
    // Java caller to return to. The size allows for the fixed references plus one string per
    // argument.
    env->PushLocalFrame(16 + static_cast<jint>(args.size()));
    // A fresh lookup on every call, as the phone's player reads its current activity.
    jfieldID current =
        env->GetStaticFieldID(m_State->Player, "currentActivity", "Lorg/quorvane/host/HostActivity;");
    jobject activity = current != nullptr ? env->GetStaticObjectField(m_State->Player, current) : nullptr;
    if (activity == nullptr)
    {
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
        return HostAnswer::Failed("the host has no current activity");
    }
    jclass type = env->GetObjectClass(activity);
    const std::string name(method);
    const std::string signature = SignatureOf(args, result);
    jmethodID id = isStatic ? env->GetStaticMethodID(type, name.c_str(), signature.c_str())
                            : env->GetMethodID(type, name.c_str(), signature.c_str());
    // A failed lookup normally leaves a NoSuchMethodError pending, whose text is the answer; the
    // formatted text serves only when nothing is pending.
    if (id == nullptr)
    {
        const std::string thrown = TakeException(env);
        env->PopLocalFrame(nullptr);
        return HostAnswer::Failed(thrown.empty() ? fmt::format("no method {0}{1}", name, signature) : thrown);
    }
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (const int* number = std::get_if<int>(&args[i]))
        {
            values[i].i = *number;
        }
        else
        {
            values[i].l = env->NewStringUTF(std::get<std::string>(args[i]).c_str());
        }
    }
    HostAnswer answer{true, {}, 0, {}};
    switch (result)
    {
    case HostResult::None:
        isStatic ? env->CallStaticVoidMethodA(type, id, values.data())
                 : env->CallVoidMethodA(activity, id, values.data());
        break;
    case HostResult::Int:
        answer.Int = isStatic ? env->CallStaticIntMethodA(type, id, values.data())
                              : env->CallIntMethodA(activity, id, values.data());
        break;
    case HostResult::Text:
    {
        auto text = static_cast<jstring>(isStatic ? env->CallStaticObjectMethodA(type, id, values.data())
                                                  : env->CallObjectMethodA(activity, id, values.data()));
        // A Java null gives an Ok answer with empty Text. After an exception the result is not
        // read.
        if (text != nullptr && !env->ExceptionCheck())
        {
            const char* chars = env->GetStringUTFChars(text, nullptr);
            answer.Text = chars;
            env->ReleaseStringUTFChars(text, chars);
        }
        break;
    }
    }
    // The value of a call that threw means nothing, so the whole answer is replaced by the
    // failure.
    if (std::string thrown = TakeException(env); !thrown.empty())
    {
        answer = HostAnswer::Failed(thrown);
    }
    env->PopLocalFrame(nullptr);
    return answer;
}

// Parses entries of the form name=count parted by semicolons: "A=2;B=5" gives A 2 and B 5. An
// entry without '=' is skipped, a repeated name keeps its last count, and a count that is no
// number reads as 0. A failed call has empty Text and so gives an empty map.
std::map<std::string, int> JavaHostActivity::CallCounts() const
{
    std::map<std::string, int> counts;
    const HostAnswer answer = Invoke(false, "CallCounts", {}, HostResult::Text);
    std::string_view text = answer.Text;
    while (!text.empty())
    {
        const std::size_t end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos)
        {
            counts[std::string(entry.substr(0, equals))] =
                std::atoi(std::string(entry.substr(equals + 1)).c_str());
        }
        // The last entry has no semicolon; npos + 1 would wrap to 0 and read the same text for
        // ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return counts;
}

// A failed call leaves Int at 0, so it reads as nothing pending.
int JavaHostActivity::PendingAnswers() const
{
    return Invoke(false, "PendingVideos", {}, HostResult::Int).Int;
}

int JavaHostActivity::QuitLanguage() const
{
    return Invoke(false, "QuitLanguage", {}, HostResult::Int).Int;
}

// Acts on the VM and needs no activity, but does nothing before the VM has started.
void JavaHostActivity::SetProperty(const std::string& name, const std::string& value)
{
    JNIEnv* env = Env();
    if (env == nullptr)
    {
        return;
    }
    jclass system = env->FindClass("java/lang/System");
    jmethodID set = env->GetStaticMethodID(system, "setProperty",
                                           "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring key = env->NewStringUTF(name.c_str());
    jstring text = env->NewStringUTF(value.c_str());
    // setProperty returns the former value, which is dropped unread; an exception, as for an empty
    // name, is dropped too.
    env->DeleteLocalRef(env->CallStaticObjectMethod(system, set, key, text));
    env->ExceptionClear();
    env->DeleteLocalRef(key);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(system);
}
} // namespace Corvath
