/*
 * Defines OpenGL functions under their standard names and forwards each call to a pointer looked
 * up at run time. One macro list is expanded three times: into a struct of pointers, into the
 * look-ups in GlApi::Load and into the C-linkage functions at the end. Load has to succeed before
 * any of the forwarded names is called, because the pointers in the shared table are null until
 * then. GlApi::Version and GlApi::HasExtension ask their questions through the same forwarders, so
 * they depend on Load as well as on a current context.
 */
#include "frontend/desktop/gl_api.hpp"

#include <cstdio>
#include <cstring>

namespace {

// Every OpenGL function the window's code calls: return type, name, parameters and the
// arguments passed on. A new call elsewhere fails to link until it is listed here.
#define SW_GL_FUNCTIONS(X)                                                                         \
    X(void, glActiveTexture, (GLenum texture), (texture))                                          \
    X(void, glAttachShader, (GLuint program, GLuint shader), (program, shader))                    \
    X(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))                        \
    X(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))         \
    X(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))      \
    X(void, glBindSampler, (GLuint unit, GLuint sampler), (unit, sampler))                         \
    X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))                     \
    X(void, glBindVertexArray, (GLuint array), (array))                                            \
    X(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                     \
    X(void, glBlendFuncSeparate,                                                                   \
      (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha),            \
      (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha))                                        \
    X(void, glBlitFramebuffer,                                                                     \
      (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1,  \
       GLint dstY1, GLbitfield mask, GLenum filter),                                               \
      (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))                      \
    X(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),        \
      (target, size, data, usage))                                                                 \
    X(GLenum, glCheckFramebufferStatus, (GLenum target), (target))                                 \
    X(void, glClear, (GLbitfield mask), (mask))                                                    \
    X(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),               \
      (red, green, blue, alpha))                                                                   \
    X(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha),        \
      (red, green, blue, alpha))                                                                   \
    X(void, glCompileShader, (GLuint shader), (shader))                                            \
    X(GLuint, glCreateProgram, (void), ())                                                         \
    X(GLuint, glCreateShader, (GLenum type), (type))                                               \
    X(void, glCullFace, (GLenum mode), (mode))                                                     \
    X(void, glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                     \
    X(void, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))      \
    X(void, glDeleteProgram, (GLuint program), (program))                                          \
    X(void, glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))   \
    X(void, glDeleteSamplers, (GLsizei count, const GLuint* samplers), (count, samplers))          \
    X(void, glDeleteShader, (GLuint shader), (shader))                                             \
    X(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                  \
    X(void, glDeleteVertexArrays, (GLsizei n, const GLuint* arrays), (n, arrays))                  \
    X(void, glDepthFunc, (GLenum func), (func))                                                    \
    X(void, glDepthMask, (GLboolean flag), (flag))                                                 \
    X(void, glDisable, (GLenum cap), (cap))                                                        \
    X(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))         \
    X(void, glDrawBuffer, (GLenum buf), (buf))                                                     \
    X(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),        \
      (mode, count, type, indices))                                                                \
    X(void, glEnable, (GLenum cap), (cap))                                                         \
    X(void, glEnableVertexAttribArray, (GLuint index), (index))                                    \
    X(void, glFramebufferRenderbuffer,                                                             \
      (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),          \
      (target, attachment, renderbuffertarget, renderbuffer))                                      \
    X(void, glFramebufferTexture2D,                                                                \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),           \
      (target, attachment, textarget, texture, level))                                             \
    X(void, glFrontFace, (GLenum mode), (mode))                                                    \
    X(void, glGenBuffers, (GLsizei n, GLuint * buffers), (n, buffers))                             \
    X(void, glGenFramebuffers, (GLsizei n, GLuint * framebuffers), (n, framebuffers))              \
    X(void, glGenRenderbuffers, (GLsizei n, GLuint * renderbuffers), (n, renderbuffers))           \
    X(void, glGenSamplers, (GLsizei count, GLuint * samplers), (count, samplers))                  \
    X(void, glGenTextures, (GLsizei n, GLuint * textures), (n, textures))                          \
    X(void, glGenVertexArrays, (GLsizei n, GLuint * arrays), (n, arrays))                          \
    X(void, glGenerateMipmap, (GLenum target), (target))                                           \
    X(void, glGetFloatv, (GLenum pname, GLfloat * data), (pname, data))                            \
    X(void, glGetIntegerv, (GLenum pname, GLint * data), (pname, data))                            \
    X(void, glGetProgramInfoLog,                                                                   \
      (GLuint program, GLsizei bufSize, GLsizei * length, GLchar * infoLog),                       \
      (program, bufSize, length, infoLog))                                                         \
    X(void, glGetProgramiv, (GLuint program, GLenum pname, GLint * params),                        \
      (program, pname, params))                                                                    \
    X(void, glGetShaderInfoLog,                                                                    \
      (GLuint shader, GLsizei bufSize, GLsizei * length, GLchar * infoLog),                        \
      (shader, bufSize, length, infoLog))                                                          \
    X(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint * params), (shader, pname, params)) \
    X(const GLubyte*, glGetString, (GLenum name), (name))                                          \
    X(const GLubyte*, glGetStringi, (GLenum name, GLuint index), (name, index))                    \
    X(GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))          \
    X(void, glLinkProgram, (GLuint program), (program))                                            \
    X(void, glMultiDrawElements,                                                                   \
      (GLenum mode, const GLsizei* count, GLenum type, const void* const* indices,                 \
       GLsizei drawcount),                                                                         \
      (mode, count, type, indices, drawcount))                                                     \
    X(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))                            \
    X(void, glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                     \
    X(void, glReadBuffer, (GLenum src), (src))                                                     \
    X(void, glReadPixels,                                                                          \
      (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels), \
      (x, y, width, height, format, type, pixels))                                                 \
    X(void, glRenderbufferStorage,                                                                 \
      (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),                       \
      (target, internalformat, width, height))                                                     \
    X(void, glSamplerParameteri, (GLuint sampler, GLenum pname, GLint param),                      \
      (sampler, pname, param))                                                                     \
    X(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))   \
    X(void, glShaderSource,                                                                        \
      (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),            \
      (shader, count, string, length))                                                             \
    X(void, glTexImage2D,                                                                          \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,            \
       GLint border, GLenum format, GLenum type, const void* pixels),                              \
      (target, level, internalformat, width, height, border, format, type, pixels))                \
    X(void, glTexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param)) \
    X(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))   \
    X(void, glTexParameteriv, (GLenum target, GLenum pname, const GLint* params),                  \
      (target, pname, params))                                                                     \
    X(void, glUniform1f, (GLint location, GLfloat v0), (location, v0))                             \
    X(void, glUniform1i, (GLint location, GLint v0), (location, v0))                               \
    X(void, glUniform2fv, (GLint location, GLsizei count, const GLfloat* value),                   \
      (location, count, value))                                                                    \
    X(void, glUniform3fv, (GLint location, GLsizei count, const GLfloat* value),                   \
      (location, count, value))                                                                    \
    X(void, glUniform4fv, (GLint location, GLsizei count, const GLfloat* value),                   \
      (location, count, value))                                                                    \
    X(void, glUniformMatrix4fv,                                                                    \
      (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),                  \
      (location, count, transpose, value))                                                         \
    X(void, glUseProgram, (GLuint program), (program))                                             \
    X(void, glVertexAttribPointer,                                                                 \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,                \
       const void* pointer),                                                                       \
      (index, size, type, normalized, stride, pointer))                                            \
    X(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// Holds one pointer per list entry, named exactly like the GL function it stands for. Members,
// look-ups and forwarders all come from the same list, so they cannot drift apart. Being a plain
// struct of pointers, it can be copied whole by one assignment, which Load relies on.
struct GlEntryPoints {
// The parameter list arrives with its own parentheses, so the glClear entry becomes void(APIENTRY*
// glClear) (GLbitfield mask) = nullptr; and the args column goes unused. APIENTRY carries the
// platform's calling convention and has to match the driver's. Each expansion ends in its own
// semicolon, which is why the list is invoked without one.
#define SW_GL_POINTER(ret, name, params, args) ret(APIENTRY* name) params = nullptr;
    SW_GL_FUNCTIONS(SW_GL_POINTER)
#undef SW_GL_POINTER
};

// One table serves the whole process and belongs to the last context for which Load succeeded. No
// lock guards it, so Load must not run while another thread is making GL calls.
GlEntryPoints gl;

}  // namespace

namespace sw {

// Look-ups run in list order and stop at the first null answer. If glBindSampler were absent, the
// five entries before it would be looked up and "glBindSampler" returned. An empty result says
// that each look-up gave a pointer, not which version the context has; Version reads that.
std::string GlApi::Load(void* (*lookup)(const char*)) {
    // All or nothing: a context that lacks one entry point leaves the old ones in place.
    GlEntryPoints bound;
// The # operator turns the function's name into the string to look up, and decltype casts the
// untyped result to that member's exact type, so no signature is written twice. The return inside
// the macro leaves Load itself, with the missing name converted to a std::string.
#define SW_GL_BIND(ret, name, params, args)                             \
    bound.name = reinterpret_cast<decltype(bound.name)>(lookup(#name)); \
    if (!bound.name) return #name;
    SW_GL_FUNCTIONS(SW_GL_BIND)
#undef SW_GL_BIND
    gl = bound;
    // Empty text is the success value here, so a caller takes any other text as the name of a
    // failed look-up.
    return {};
}

// Results compare in version order as long as the minor number is a single digit: 3.3 gives 33 and
// 4.5 gives 45. A caller can therefore test for a minimum with one comparison, and the failure
// value 0 falls below any real version.
int GlApi::Version() {
    // "4.5 (Core Profile) Mesa 22.3.6": the version leads the text on desktop OpenGL.
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // Both numbers must be read. Text such as "OpenGL ES 3.2" starts with letters, so sscanf
    // converts nothing and the result is 0. The null test comes first because sscanf must not be
    // given a null string.
    if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

// Compares whole names, case included, so the "GL_" prefix is required and "GL_ARB_texture_filter"
// does not match "GL_ARB_texture_filter_anisotropic". Each question walks the list with one GL
// call per extension, which suits set-up code better than code run every frame.
bool GlApi::HasExtension(const char* name) {
    // A core context lists its extensions one by one; the old single string is gone.
    GLint count = 0;
    // When the context does not know this query, GL records an error and leaves count alone. The
    // initial 0 then skips the loop and the answer is false.
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // Valid indices run from 0 to count - 1. The counter is signed to match the GLint that GL
    // fills in, hence the cast where glGetStringi wants a GLuint.
    for (GLint i = 0; i < count; ++i) {
        // GL owns the returned string, so it is neither freed nor changed here. GL hands out
        // unsigned bytes, and the cast makes them usable with strcmp.
        const auto* ext =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        // The null test guards strcmp, so an index for which GL returns no string is passed over
        // and the search goes on.
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}

}  // namespace sw

extern "C" {

// The glClear entry becomes a function whose body is return gl.glClear (mask);. Returning a void
// expression is legal in C++, so one macro serves functions with and without a result. The gl.
// prefix matters: without it the function would call itself for ever.
#define SW_GL_FORWARD(ret, name, params, args) \
    ret APIENTRY name params {                 \
        return gl.name args;                   \
    }
// These stand at global scope with C linkage so that they are the very functions the GL header
// declares. An entry whose parameter types differ from the header's is rejected by the compiler.
// The order of the args column is not checked that way: swapping two arguments of the same type,
// such as x and y in glScissor, would compile and pass wrong values on.
SW_GL_FUNCTIONS(SW_GL_FORWARD)
#undef SW_GL_FORWARD

}  // extern "C"
