/*
 * Supplies the environment variables to the language code and derives the preferred language tags
 * from them. One reader, shared by the whole process and guarded by a mutex, can stand in for the
 * real environment. The tag parsing works only on the variables passed in, so it needs neither the
 * reader nor the lock.
 */
#include "VeskRules/LanguageEnvironment.hpp"

#include "Platform/Session/Environment.hpp"

#include <algorithm>
#include <mutex>
#include <string_view>

namespace kestrune {

namespace {

struct InstalledReader {
    std::mutex mutex;
    LanguageEnvironment::Reader reader;
};

InstalledReader& installedReader() {
    static InstalledReader installed;
    return installed;
}

// "pt_BR.UTF-8@euro" → "pt-BR"; none for an empty value or the C locale.
std::optional<std::string> languageTag(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    // The encoding is already cut off, so "C.UTF-8" is recognized as "C" here.
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return std::nullopt;
    }
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

// An unset variable and an empty one look the same to callers. The view points into `environment`,
// which must outlive it.
std::string_view variable(const EnvironmentVariables& environment, std::string_view name) {
    const auto entry = environment.find(name);
    return entry == environment.end() ? std::string_view{} : std::string_view(entry->second);
}

} // namespace

EnvironmentVariables LanguageEnvironment::current() {
    Reader reader;
    {
        InstalledReader& installed = installedReader();
        const std::lock_guard lock(installed.mutex);
        // The reader is copied under the lock and called after its release, so a reader that
        // itself calls install or current does not deadlock.
        reader = installed.reader;
    }
    return reader ? reader() : process();
}

LanguageEnvironment::Reader LanguageEnvironment::install(Reader reader) {
    InstalledReader& installed = installedReader();
    const std::lock_guard lock(installed.mutex);
    // After the swap the parameter holds the previous reader, which a caller can install again to
    // restore it.
    std::swap(installed.reader, reader);
    return reader;
}

EnvironmentVariables LanguageEnvironment::process() {
    return ProcessEnvironment().variables();
}

std::vector<std::string> LanguageEnvironment::preferredLanguages(const EnvironmentVariables& environment) {
    std::vector<std::string> tags;
    std::string_view list = variable(environment, "LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (auto tag = languageTag(list.substr(0, colon))) {
            tags.push_back(std::move(*tag));
        }
        // "pt_BR::en" gives pt-BR and en: the empty item between the colons yields no tag, and the
        // last item empties the list.
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view locale = variable(environment, name);
        if (!locale.empty()) {
            if (auto tag = languageTag(locale)) {
                tags.push_back(std::move(*tag));
            }
            // The first variable that is not empty ends the search even if it names no language:
            // with LC_ALL=C and LANG=pt_BR, LANG is not consulted.
            break;
        }
    }
    return tags;
}

} // namespace kestrune
