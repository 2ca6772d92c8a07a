#include "frontend/desktop/gl_textures.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <algorithm>
#include <string>

#include "platform/render/texture.hpp"
#include "platform/render/texture_painter.hpp"

namespace sw {

GlTextures::GlTextures(Engine& engine) : engine_(engine) {
    // A software rasteriser offers the filter but builds it into every shader it compiles:
    // the first frames with it stall for seconds and the rest run at a fraction of the
    // speed, so there the road keeps plain mip-mapping.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    const bool software =
        name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    if (!software && (GlApi::HasExtension("GL_EXT_texture_filter_anisotropic") ||
                      GlApi::HasExtension("GL_ARB_texture_filter_anisotropic"))) {
        // Both extensions use the value OpenGL 4.6 later took into core under this name.
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &maxAnisotropy_);
    }
    Texture white("White", 1, 1);
    white_ = Upload(white, true, 0);
}

GlTextures::~GlTextures() {
    glDeleteTextures(1, &white_);
    for (auto& [name, e] : surfaces_) glDeleteTextures(1, &e.id);
    for (auto& [name, id] : pictures_) glDeleteTextures(1, &id);
    for (auto& [texture, e] : madePictures_) glDeleteTextures(1, &e.id);
}

unsigned GlTextures::Upload(const Texture& texture, bool repeat, unsigned existing) {
    GLuint id = existing;
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    blendMips_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (repeat && maxAnisotropy_ > 1.0f) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY,
                        std::min(anisotropy_, maxAnisotropy_));
    }
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

void GlTextures::BlendMipLevels(bool blend) {
    if (blend == blendMips_) return;
    blendMips_ = blend;
    const GLint filter = blend ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    for (const auto& [name, e] : surfaces_) {
        if (!e.id) continue;
        glBindTexture(GL_TEXTURE_2D, e.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    }
}

void GlTextures::Anisotropy(float level) {
    level = std::max(level, 1.0f);
    if (level == anisotropy_) return;
    anisotropy_ = level;
    if (maxAnisotropy_ <= 1.0f) return;
    for (const auto& [name, e] : surfaces_) {
        if (!e.id) continue;
        glBindTexture(GL_TEXTURE_2D, e.id);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY,
                        std::min(anisotropy_, maxAnisotropy_));
    }
}

unsigned GlTextures::Surface(const std::string& name) {
    if (name.empty()) return white_;
    Entry& e = surfaces_[name];
    if (!e.texture) e.texture = Texture::Named(engine_, name);
    if (e.revision != e.texture->revision()) {
        e.id = Upload(*e.texture, true, e.id);
        e.revision = e.texture->revision();
    }
    return e.id;
}

unsigned GlTextures::Picture(const std::string& name) {
    if (name.empty()) return white_;
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    const unsigned id = Upload(TexturePainter::PaintPicture(name), false, 0);
    pictures_.emplace(name, id);
    return id;
}

unsigned GlTextures::Picture(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white_;
    // A feed brings a handful of pictures a run; the ones the game has let go of are
    // dropped whenever a new one comes, so their GL memory does not pile up.
    auto it = madePictures_.find(texture.get());
    if (it == madePictures_.end()) {
        for (auto old = madePictures_.begin(); old != madePictures_.end();) {
            if (old->second.texture.use_count() == 1) {
                glDeleteTextures(1, &old->second.id);
                old = madePictures_.erase(old);
            } else {
                ++old;
            }
        }
        it = madePictures_.emplace(texture.get(), Entry{0, 0, texture}).first;
    }
    Entry& e = it->second;
    if (e.revision != texture->revision()) {
        e.id = Upload(*texture, false, e.id);
        e.revision = texture->revision();
    }
    return e.id;
}

}  // namespace sw
