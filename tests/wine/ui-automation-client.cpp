// Asks UI Automation, as a Windows screen reader does, what a program's windows hold, for the
// test under Wine. It keeps running and answers a question a line, its words apart at tabs (as
// titles hold spaces), each answer ended by a line "end", as a start of a Windows program under
// Wine costs seconds:
//   tree WINDOW          every element under the window, the window first, one a line:
//                        DEPTH TYPE NAME AUTOMATION-ID, tab-separated
//   focus WINDOW         the element of the window that holds the keyboard focus:
//                        TYPE NAME AUTOMATION-ID, or an empty line when none does
//   text WINDOW ID       the text of the element of that automation id, by its text pattern,
//                        or "no text pattern: WHY" when UI Automation offers none
//   keys WINDOW KEY...   brings the window to the front and presses the keys there (Tab,
//                        shift+Tab, F10, Left, Right, Up, Down, Return, Escape, Space)
// WINDOW is a top-level window's title, or exe:NAME for the first shown top-level window of the
// program NAME. TYPE is UI Automation's name of the control type (Button, Edit, Window...).
// Texts come as UTF-8 with tab, line feed, carriage return and backslash written \t, \n, \r, \\.
// An answer that could not be had is one line "error: WHY".
// With arguments, it answers that one question and ends.

#include "ui-automation-interfaces.h"
#include "utf8.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// UI Automation's names of its control types, in the order of their ids.
const char *const controlTypeNames[] = {
    "Button", "Calendar", "CheckBox", "ComboBox", "Edit", "Hyperlink", "Image", "ListItem", "List",
    "Menu", "MenuBar", "MenuItem", "ProgressBar", "RadioButton", "ScrollBar", "Slider", "Spinner",
    "StatusBar", "Tab", "TabItem", "Text", "ToolBar", "ToolTip", "Tree", "TreeItem", "Custom", "Group",
    "Thumb", "DataGrid", "DataItem", "Document", "SplitButton", "Window", "Pane", "Header", "HeaderItem",
    "Table", "TitleBar", "Separator", "SemanticZoom", "AppBar",
};

struct Failure {
    std::string why;
};

std::string hex(HRESULT result)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(result));
    return code;
}

void check(HRESULT result, const char *what)
{
    if (FAILED(result))
        throw Failure{std::string(what) + " failed: " + hex(result)};
}

// Releases a COM interface when it goes out of scope.
template<typename Interface>
class Com
{
public:
    Com() = default;
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;
    ~Com()
    {
        if (pointer)
            pointer->Release();
    }
    Interface **put() { return &pointer; }
    Interface *operator->() const { return pointer; }
    Interface *get() const { return pointer; }
    void swap(Com &other) { std::swap(pointer, other.pointer); }
    explicit operator bool() const { return pointer != nullptr; }

private:
    Interface *pointer = nullptr;
};

// Keeps a VARIANT, cleared when it goes out of scope.
class Variant
{
public:
    Variant() { VariantInit(&value); }
    Variant(const Variant &) = delete;
    Variant &operator=(const Variant &) = delete;
    ~Variant() { VariantClear(&value); }
    VARIANT *put() { return &value; }
    const VARIANT &get() const { return value; }

private:
    VARIANT value;
};

std::string escaped(const std::string &text)
{
    std::string result;
    for (const char character : text) {
        switch (character) {
        case '\t': result += "\\t"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\\': result += "\\\\"; break;
        default: result += character;
        }
    }
    return result;
}

std::wstring wide(const std::string &utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(size > 0 ? size : 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), size);
    text.resize(text.size() - 1);
    return text;
}

class Automation
{
public:
    Automation()
    {
        check(CoCreateInstance(uia::automationClass, nullptr, CLSCTX_INPROC_SERVER, uia::automationInterface,
                               reinterpret_cast<void **>(automation.put())),
              "creating UI Automation");
        Com<uia::Condition> all;
        check(automation->CreateTrueCondition(all.put()), "CreateTrueCondition");
        // Wine offers neither the raw nor the control view's walker: one over every element.
        check(automation->CreateTreeWalker(all.get(), walker.put()), "CreateTreeWalker");
    }

    std::string answer(const std::vector<std::string> &question)
    {
        const std::string &command = question.at(0);
        if (command == "tree" && question.size() == 2)
            return tree(question[1]);
        if (command == "focus" && question.size() == 2)
            return focus(question[1]);
        if (command == "text" && question.size() == 3)
            return text(question[1], question[2]);
        if (command == "keys" && question.size() >= 3)
            return keys(question);
        throw Failure{"no such question: " + command};
    }

private:
    std::string tree(const std::string &window)
    {
        std::string lines;
        walk(window, [&lines](uia::Element *element, int depth) {
            lines += std::to_string(depth) + "\t" + describe(element) + "\n";
            return Walk::on;
        });
        return lines;
    }

    // Wine's GetFocusedElement answers an unnamed pane, whatever holds the focus: each element
    // of the window is asked whether it holds it.
    std::string focus(const std::string &window)
    {
        std::string focused;
        walk(window, [&focused](uia::Element *element, int depth) {
            // The window says it holds the focus while it is the active one.
            if (depth == 0 || !isTrue(element, uia::hasKeyboardFocusProperty))
                return Walk::on;
            focused = describe(element);
            return Walk::stop;
        });
        return focused + "\n";
    }

    std::string text(const std::string &window, const std::string &automationId)
    {
        Com<uia::Element> found;
        byAutomationId(window, automationId, found);
        Com<uia::TextPattern> pattern;
        const HRESULT result = found->GetCurrentPatternAs(uia::textPattern, uia::textPatternInterface,
                                                          reinterpret_cast<void **>(pattern.put()));
        if (FAILED(result))
            return "no text pattern: GetCurrentPatternAs failed: " + hex(result) + "\n";
        if (!pattern)
            return "no text pattern: the element has none\n";
        Com<uia::TextRange> document;
        check(pattern->get_DocumentRange(document.put()), "get_DocumentRange");
        BSTR content = nullptr;
        check(document->GetText(-1, &content), "GetText");
        const std::string text = toUtf8(content ? content : L"");
        SysFreeString(content);
        return escaped(text) + "\n";
    }

    std::string keys(const std::vector<std::string> &question)
    {
        const HWND window = topLevel(question[1]);
        SetForegroundWindow(window);
        // Keys go to the foreground window's focus: wait until Windows has made it the front one.
        for (int poll = 0; GetForegroundWindow() != window; ++poll) {
            if (poll == 3000)
                throw Failure{"the window " + question[1] + " never came to the front"};
            Sleep(10);
        }
        for (size_t index = 2; index < question.size(); ++index)
            press(question[index]);
        return {};
    }

    static void press(const std::string &key)
    {
        static const std::map<std::string, WORD> keyCodes = {
            {"Tab", VK_TAB}, {"F10", VK_F10}, {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP},
            {"Down", VK_DOWN}, {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},
        };
        const bool shifted = key.rfind("shift+", 0) == 0;
        const auto code = keyCodes.find(shifted ? key.substr(6) : key);
        if (code == keyCodes.end())
            throw Failure{"no such key: " + key};
        std::vector<INPUT> inputs;
        const auto add = [&inputs](WORD virtualKey, DWORD flags) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = virtualKey;
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        };
        if (shifted)
            add(VK_SHIFT, 0);
        add(code->second, 0);
        add(code->second, KEYEVENTF_KEYUP);
        if (shifted)
            add(VK_SHIFT, KEYEVENTF_KEYUP);
        if (SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
            throw Failure{"SendInput took not every key of " + key};
    }

    enum class Walk { on, past, stop };

    // Visits the window's element and those under it, depth first, until visit() answers stop;
    // past leaves out the elements under the one visited.
    template<typename Visit>
    void walk(const std::string &window, Visit visit)
    {
        Com<uia::Element> root;
        check(automation->ElementFromHandle(topLevel(window), root.put()), "ElementFromHandle");
        walk(root.get(), 0, visit);
    }

    template<typename Visit>
    Walk walk(uia::Element *element, int depth, Visit &visit)
    {
        const Walk next = visit(element, depth);
        if (next != Walk::on)
            return next;
        Com<uia::Element> child;
        check(walker->GetFirstChildElement(element, child.put()), "GetFirstChildElement");
        while (child) {
            if (walk(child.get(), depth + 1, visit) == Walk::stop)
                return Walk::stop;
            Com<uia::Element> sibling;
            check(walker->GetNextSiblingElement(child.get(), sibling.put()), "GetNextSiblingElement");
            child.swap(sibling);
        }
        return Walk::on;
    }

    static bool isTrue(uia::Element *element, uia::PropertyId id)
    {
        Variant value;
        check(element->GetCurrentPropertyValueEx(id, TRUE, value.put()), "GetCurrentPropertyValueEx");
        return value.get().vt == VT_BOOL && value.get().boolVal == VARIANT_TRUE;
    }

    // Wine's get_CurrentAutomationId is not implemented: each property is asked by its id.
    static std::string property(uia::Element *element, uia::PropertyId id)
    {
        Variant value;
        check(element->GetCurrentPropertyValueEx(id, TRUE, value.put()), "GetCurrentPropertyValueEx");
        if (value.get().vt == VT_BSTR)
            return escaped(toUtf8(value.get().bstrVal ? value.get().bstrVal : L""));
        if (value.get().vt == VT_I4) {
            const long type = value.get().lVal - uia::firstControlType;
            if (type >= 0 && type < long(std::size(controlTypeNames)))
                return controlTypeNames[type];
            return std::to_string(value.get().lVal);
        }
        return {};
    }

    static std::string describe(uia::Element *element)
    {
        return property(element, uia::controlTypeProperty) + "\t" + property(element, uia::nameProperty) + "\t"
               + property(element, uia::automationIdProperty);
    }

    static HWND topLevel(const std::string &window)
    {
        HWND found = nullptr;
        if (window.rfind("exe:", 0) == 0)
            found = shownWindowOf(wide(window.substr(4)));
        else
            found = FindWindowW(nullptr, wide(window).c_str());
        if (!found)
            throw Failure{"no window " + window};
        return found;
    }

    // Wine has no property conditions to find an element by: the automation id, the object names
    // from the window down joined with dots, leads the way down.
    void byAutomationId(const std::string &window, const std::string &automationId,
                        Com<uia::Element> &found)
    {
        walk(window, [&](uia::Element *element, int) {
            const std::string id = property(element, uia::automationIdProperty);
            if (id == automationId) {
                element->AddRef();
                *found.put() = element;
                return Walk::stop;
            }
            return !id.empty() && automationId.rfind(id + ".", 0) == 0 ? Walk::on : Walk::past;
        });
        if (!found)
            throw Failure{"no element " + automationId + " in " + window};
    }

    struct Search {
        std::wstring program;
        HWND found = nullptr;
    };

    static BOOL CALLBACK matchProgram(HWND window, LPARAM parameter)
    {
        auto &search = *reinterpret_cast<Search *>(parameter);
        if (!IsWindowVisible(window))
            return TRUE;
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
        if (!process)
            return TRUE;
        wchar_t path[MAX_PATH];
        DWORD size = MAX_PATH;
        const bool named = QueryFullProcessImageNameW(process, 0, path, &size);
        CloseHandle(process);
        if (!named)
            return TRUE;
        const std::wstring image(path, size);
        const size_t slash = image.find_last_of(L"\\/");
        if (_wcsicmp(image.substr(slash == std::wstring::npos ? 0 : slash + 1).c_str(), search.program.c_str()))
            return TRUE;
        search.found = window;
        return FALSE;
    }

    static HWND shownWindowOf(const std::wstring &program)
    {
        Search search{program};
        EnumWindows(matchProgram, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    Com<uia::Automation> automation;
    Com<uia::TreeWalker> walker;
};

std::vector<std::string> words(const std::string &line)
{
    std::vector<std::string> result;
    std::istringstream stream(line);
    std::string word;
    while (std::getline(stream, word, '\t'))
        result.push_back(word);
    return result;
}

void ask(Automation &automation, const std::vector<std::string> &question)
{
    std::string answer;
    try {
        answer = automation.answer(question);
    } catch (const Failure &failure) {
        answer = "error: " + failure.why + "\n";
    } catch (const std::out_of_range &) {
        answer = "error: an empty question\n";
    }
    std::printf("%send\n", answer.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // LF alone at each line's end, as the test reads the answers.
    _setmode(_fileno(stdout), _O_BINARY);
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        std::puts("error: COM did not start");
        return 1;
    }
    int status = 0;
    try {
        Automation automation;
        if (argc > 1) {
            ask(automation, std::vector<std::string>(argv + 1, argv + argc));
        } else {
            char line[4096];
            while (std::fgets(line, sizeof line, stdin)) {
                std::string question(line);
                while (!question.empty() && (question.back() == '\n' || question.back() == '\r'))
                    question.pop_back();
                ask(automation, words(question));
            }
        }
    } catch (const Failure &failure) {
        std::printf("error: %s\nend\n", failure.why.c_str());
        status = 1;
    }
    CoUninitialize();
    return status;
}
