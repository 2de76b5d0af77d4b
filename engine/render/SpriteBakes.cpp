#include "engine/render/SpriteBakes.h"

#include <mutex>
#include <set>

namespace engine {
namespace {
struct Queue {
    std::mutex mutex;
    std::set<std::string, std::less<>> requested;
    std::vector<SpriteBake> all;
};
Queue& TheQueue() {
    static Queue queue;
    return queue;
}
}  // namespace

bool SpriteBakes::Request(SpriteBake bake) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    if (bake.sprite.empty() || !bake.build || !q.requested.insert(bake.sprite).second) return false;
    q.all.push_back(std::move(bake));
    return true;
}

bool SpriteBakes::WasRequested(const std::string& sprite) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.requested.contains(sprite);
}

std::vector<SpriteBake> SpriteBakes::Since(std::size_t& seen) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    std::vector<SpriteBake> out;
    for (std::size_t i = seen; i < q.all.size(); ++i) out.push_back(q.all[i]);
    seen = q.all.size();
    return out;
}

void SpriteBakes::Reset() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.requested.clear();
    q.all.clear();
}

}  // namespace engine
