#pragma once

#include <optional>
#include <utility>

namespace vl {

// The last result of an analysis with the inputs it was made from: a window whose analysis
// reads the whole history keeps it for its next paint, and makes it again only when an input
// has changed. The inputs (a tuple) must be all that the analysis reads, an archive by its
// revision.
template <typename Result, typename Inputs>
class KeptAnalysis
{
public:
    template <typename Analyse>
    const Result &of(const Inputs &inputs, Analyse &&analyse)
    {
        if (!m_kept || m_kept->first != inputs)
            m_kept.emplace(inputs, std::forward<Analyse>(analyse)());
        return m_kept->second;
    }

private:
    std::optional<std::pair<Inputs, Result>> m_kept;
};

} // namespace vl
